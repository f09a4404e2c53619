// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Fonts.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Faces
{
    QString gothic;
    QString pGothic;
};

// The first installed of the faces a Japanese desktop may have, fixed-pitch
// and proportional, the Windows faces and those drawn to their metrics
// first.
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
                      {u"IPAGothic", u"IPAゴシック"},
                      {u"TakaoGothic", u"Takaoゴシック"},
                      {u"IPAexGothic", u"IPAexゴシック"},
                      {u"VL Gothic", u"VL ゴシック"},
                      {u"Noto Sans Mono CJK JP", nullptr}}),
                pick({{u"ＭＳ Ｐゴシック", u"MS PGothic"},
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

// The ideographic em box of a Japanese face: one em high, its foot 0.12 em
// below the baseline.
constexpr qreal emAscent = 0.88;

// Added to a whole device pixel so that the way back from logical
// coordinates cannot land just short of it, where glyphs drawn at
// sub-pixel positions would come out a pixel wider.
constexpr qreal onGrid = 1.0 / 256;

} // namespace

QFont vclFont(Face face, int pixelHeight, bool bold)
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

QString missingJapaneseFaceMessage()
{
    return QStringLiteral("No Japanese font is installed, so kana show as boxes. Install "
                          "fonts-ipafont-gothic or fonts-noto-cjk.");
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
                auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Sonamiru"),
                                            missingJapaneseFaceMessage(), QMessageBox::Ok, window);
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

QString displayedCaption(const QString &caption)
{
    if (caption == u"\\")
        return QStringLiteral("¥");
    return caption;
}

namespace {

// Where text drawn in font at a scale puts its ink, in device pixels from
// its origin on the baseline. Read off a drawing of it rather than from
// the font's metrics, which leave out the pixels that antialiasing and
// hinting add at the ends; remembered, since the window shows a few
// hundred captions at most.
QRect inkOf(const QFont &font, const QString &text, qreal scale)
{
    static QHash<QString, QRect> known;
    const QString key = font.key() + QString::number(scale) + u'\n' + text;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;

    const QFontMetricsF metrics(font);
    const int margin = int(std::ceil(metrics.height() * scale));
    QImage image(int(std::ceil(metrics.horizontalAdvance(text) * scale)) + 2 * margin, 3 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF((margin + onGrid) / scale, (2 * margin + onGrid) / scale), text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const QRect ink = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom))
                                               .translated(-margin, -2 * margin);
    known.insert(key, ink);
    return ink;
}

} // namespace

void drawCaption(QPainter &painter, const QRect &room, const QString &text)
{
    if (text.isEmpty() || room.isEmpty())
        return;
    // Laid out in device pixels, where the ink is: at fractional scales a
    // control may start part of the way into a pixel.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const QRectF roomF = toDevice.mapRect(QRectF(room));
    const int top = int(std::ceil(roomF.top() - 1e-6));
    const int left = int(std::ceil(roomF.left() - 1e-6));
    const int bottom = int(std::floor(roomF.bottom() + 1e-6)); // one past the last pixel
    const int right = int(std::floor(roomF.right() + 1e-6));

    QFont font = painter.font();
    const int wanted = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Centred by advance and em box, as the face means it to stand, rounded
    // as Qt's own centring rounds, so that where nothing was cut nothing
    // moves.
    int x = 0, baseline = 0;
    const auto centre = [&] {
        const qreal em = font.pixelSize() * scale;
        const qreal advance = QFontMetricsF(font).horizontalAdvance(text) * scale;
        x = left + (right - left - int(std::ceil(advance - 1e-6))) / 2;
        baseline = int(std::lround(top + (bottom - top - em) / 2 + emAscent * em));
    };
    centre();
    // Most captions sit well inside: the font's own idea of the ink, a
    // pixel more all round, is enough to tell, and costs no drawing.
    const QRectF guess = QFontMetricsF(font).tightBoundingRect(text);
    const QRect roughInk(QPoint(int(std::floor(guess.left() * scale)) - 1 + x,
                                int(std::floor(guess.top() * scale)) - 1 + baseline),
                         QPoint(int(std::ceil(guess.right() * scale)) + 1 + x,
                                int(std::ceil(guess.bottom() * scale)) + 1 + baseline));
    if (!QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).contains(roughInk)) {
        QRect ink;
        for (int size = wanted;; --size) {
            font.setPixelSize(size);
            ink = inkOf(font, text, scale);
            if ((ink.width() <= right - left && ink.height() <= bottom - top) || size <= wanted / 2)
                break;
        }
        if (ink.isNull())
            return;
        centre();
        // Moved in where the ink would cross an edge.
        x = std::max(left - ink.left(), std::min(x, right - 1 - ink.right()));
        baseline = std::max(top - ink.top(), std::min(baseline, bottom - 1 - ink.bottom()));
    }

    painter.save();
    painter.setFont(font);
    painter.drawText(toDevice.inverted().map(QPointF(x + onGrid, baseline + onGrid)), text);
    painter.restore();
}
