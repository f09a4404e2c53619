// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

struct Faces
{
    QString gothic;
    QString pGothic;
};

// The first installed of the faces a Japanese desktop may have, fixed-pitch
// and proportional: the faces the layout names, then those Windows 10 and 11
// ship for Japanese, then the Linux faces, those drawn to the layout's
// metrics first.
// Asking Qt only for a face that is there spares it a fontconfig search for
// each missing name; and since these faces cover the JIS sets that every
// text here is in, Qt needs no fallbacks for missing glyphs either. Both
// searches are the dearest part of a font's first use.
const Faces &faces()
{
    static const Faces resolved = [] {
        // The list, not hasFamily(): that one first resolves the name as an
        // alias through fontconfig. No font package aliases the Windows
        // names to its own face.
        const QStringList installed = QFontDatabase::families();
        // In a Japanese locale the list holds a face's Japanese name.
        struct Names
        {
            const char16_t *name, *localName;
        };
        const auto pick = [&installed](std::initializer_list<Names> wanted) {
            for (const Names &family : wanted) {
                for (const char16_t *name : {family.name, family.localName}) {
                    if (name && installed.contains(QString::fromUtf16(name)))
                        return QString::fromUtf16(name);
                }
            }
            return QString();
        };
        Faces f{pick({{u"ＭＳ ゴシック", u"MS Gothic"},
                      {u"BIZ UDGothic", u"BIZ UDゴシック"},
                      {u"IPAGothic", u"IPAゴシック"},
                      {u"TakaoGothic", u"Takaoゴシック"},
                      {u"IPAexGothic", u"IPAexゴシック"},
                      {u"VL Gothic", u"VL ゴシック"},
                      {u"Noto Sans Mono CJK JP", nullptr}}),
                pick({{u"ＭＳ Ｐゴシック", u"MS PGothic"},
                      {u"Yu Gothic", u"游ゴシック"},
                      {u"Meiryo", u"メイリオ"},
                      {u"BIZ UDPGothic", u"BIZ UDPゴシック"},
                      {u"IPAPGothic", u"IPA Pゴシック"},
                      {u"TakaoPGothic", u"Takao Pゴシック"},
                      {u"IPAexGothic", u"IPAexゴシック"},
                      {u"VL PGothic", u"VL Pゴシック"},
                      {u"Noto Sans CJK JP", nullptr}})};
        if (f.gothic.isEmpty() || f.pGothic.isEmpty()) {
            // Any other face that says it covers Japanese, fixed-pitch ones
            // for the fixed face where there are any.
            const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
            QString fixed;
            for (const QString &family : japanese) {
                if (QFontDatabase::isFixedPitch(family)) {
                    fixed = family;
                    break;
                }
            }
            const QString any = japanese.value(0);
            if (f.gothic.isEmpty())
                f.gothic = fixed.isEmpty() ? (f.pGothic.isEmpty() ? any : f.pGothic) : fixed;
            if (f.pGothic.isEmpty())
                f.pGothic = f.gothic;
        }
        return f;
    }();
    return resolved;
}



} // namespace

QFont layoutFont(Face face, int pixelHeight, bool bold)
{
    QFont font;
    const QString family = japaneseFamily(face);
    if (!family.isEmpty()) {
        font.setFamilies({family});
        // Every text here is in the face: nothing to merge from others.
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    // A negative height in the layout is the character height without
    // internal leading, which is what a pixel size is.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QString japaneseFamily(Face face)
{
    return face == Face::Gothic ? faces().gothic : faces().pGothic;
}

namespace {

//: Said on the command line and in a message box where no Japanese font is
//: installed; the package names stay as they are.
const char *const missingFaceText = QT_TRANSLATE_NOOP(
    "Fonts", "No Japanese font is installed, so kana show as boxes. Install "
             "fonts-ipafont-gothic or fonts-noto-cjk.");

} // namespace

QString missingJapaneseFaceMessage()
{
    return QCoreApplication::translate("Fonts", missingFaceText);
}

namespace {

// Opens the box once the window has painted itself: on X11 a window shown
// is mapped and exposed some time later, and the box belongs beside it.
class WarnAfterFirstPaint : public QObject
{
public:
    explicit WarnAfterFirstPaint(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *window = static_cast<QWidget *>(watched);
            window->removeEventFilter(this);
            QTimer::singleShot(0, window, [window] {
                // Without a Japanese face a Japanese text is boxes itself:
                // the English goes below it.
                QString text = missingJapaneseFaceMessage();
                const QString english = QString::fromUtf8(missingFaceText);
                if (text != english)
                    text += QStringLiteral("\n\n") + english;
                auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Sonamiru"), text,
                                            QMessageBox::Ok, window);
                box->setObjectName(QStringLiteral("NoJapaneseFont"));
                box->setAttribute(Qt::WA_DeleteOnClose);
                // Not modal: the window works while the box is up.
                box->setWindowModality(Qt::NonModal);
                box->show();
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void warnWithoutJapaneseFace(QWidget *window)
{
    if (!japaneseFamily(Face::Gothic).isEmpty())
        return;
    std::fprintf(stderr, "sonamiru: %s\n", qPrintable(missingJapaneseFaceMessage()));
    std::fflush(stderr);
    new WarnAfterFirstPaint(window);
    // A window that has painted already paints once more.
    window->update();
}



