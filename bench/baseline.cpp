// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The floor for the benchmarks: a bare Qt window of the program's shape and
// fonts (four tabs, three sky-blue panels, three black panels of 50 key
// labels) with no logic at all.

#include "KeyTable.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>

namespace {

QFont font(const char *face, const char *fallback, int pixels)
{
    QFont f;
    f.setFamilies({QString::fromUtf8(face), QString::fromUtf8(fallback)});
    f.setPixelSize(pixels);
    return f;
}

QFrame *panel(QWidget *parent, const QRect &geometry, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFont(font("ＭＳ Ｐゴシック", "IPAPGothic", 12));
    window.setFixedSize(404, 288);

    const QFont keyFont = font("ＭＳ ゴシック", "IPAGothic", 21);
    const QFont shiftFont = font("ＭＳ Ｐゴシック", "IPAPGothic", 19);
    // The same tab captions, shaped in the same face.
    const QString captions[] = {QStringLiteral("ＪＩＳかな"), QStringLiteral("英 数"),
                                QStringLiteral("ローマ字かな"), QStringLiteral("　Δ")};
    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(window.rect());
    for (int p = 0; p < 3; ++p) {
        auto *page = new QWidget;
        panel(page, QRect(11, 1, 374, 127), QColor(166, 202, 240));
        QFrame *keys = panel(page, QRect(1, 146, 393, 112), Qt::black);
        for (std::size_t i = 0; i < keyTable.size(); ++i) {
            const KeyDef &key = keyTable[i];
            auto *label = new QLabel(QString::fromUtf16(p == 0 ? key.kana : key.alnum), keys);
            label->setGeometry(key.left, rowTop[key.row], key.width, keySize);
            label->setFont(isShiftKey(i) ? shiftFont : keyFont);
            label->setAlignment(Qt::AlignCenter);
            label->setAutoFillBackground(true);
        }
        tabs->addTab(page, captions[p]);
    }
    tabs->addTab(new QWidget, captions[3]);

    window.show();
    return app.exec();
}
