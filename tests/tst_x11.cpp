// What only a real X server shows: the size hints a window manager reads,
// the stay-on-top and dialog properties, and the pixels on screen.

#include "FormFixture.h"
#include "X11Window.h"

#include <QScreen>


using namespace x11;

class X11Test : public QObject, FormFixture
{
    Q_OBJECT

    QImage grab() const { return x11::grab(form.get()); }

    QColor keyColour(const QImage &shot, int key) const { return x11::keyColour(shot, cell(key)); }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void fixedSizeHints()
    {
        SizeHints hints = sizeHints(form.get());
        QVERIFY(hints.flags & minSizeFlag);
        QVERIFY(hints.flags & maxSizeFlag);
        QCOMPARE(QSize(hints.minWidth, hints.minHeight), QSize(404, 288));
        QCOMPARE(QSize(hints.maxWidth, hints.maxHeight), QSize(404, 288));
        QCOMPARE(serverSize(form.get()), QSize(404, 288));

        pickTab(3);
        QTRY_COMPARE(serverSize(form.get()), QSize(404, 20));
        hints = sizeHints(form.get());
        QCOMPARE(QSize(hints.minWidth, hints.minHeight), QSize(404, 20));
        QCOMPARE(QSize(hints.maxWidth, hints.maxHeight), QSize(404, 20));

        pickTab(1);
        QTRY_COMPARE(serverSize(form.get()), QSize(404, 288));
    }

    void staysOnTopAsADialog()
    {
        QVERIFY(atoms(form.get(), "_NET_WM_STATE").contains(atom("_NET_WM_STATE_ABOVE")));
        QVERIFY(atoms(form.get(), "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_DIALOG")));
        QCOMPARE(QString::fromUtf8(windowProperty(form.get(), atom("_NET_WM_NAME"))),
                 QStringLiteral("(^-^))ソナミル"));
    }

    void opensCentred()
    {
        // No window manager here, so no frame: the window itself is centred.
        const QPoint offCentre = form->geometry().center() - form->screen()->geometry().center();
        QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
    }

    void marksOnScreen()
    {
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        const QImage shot = grab();
        QCOMPARE(shot.size(), QSize(404, 288));
        QCOMPARE(keyColour(shot, 31), QColor(Qt::yellow)); // き
        QCOMPARE(keyColour(shot, 24), QColor(Qt::cyan));   // ゛
        QCOMPARE(keyColour(shot, 18), form->palette().color(QPalette::Button));
        const QPoint panel = form->Panel3->mapTo(form.get(), QPoint(5, 5));
        QCOMPARE(shot.pixelColor(panel), QColor(166, 202, 240));
        const QPoint keyboard = cell(1)->mapTo(form.get(), QPoint(-3, 0));
        QCOMPARE(shot.pixelColor(keyboard), QColor(Qt::black));

        pickTab(2);
        clickAll(QStringLiteral("SpeedButton30 Label37"));
        const QImage romaji = grab();
        QCOMPARE(keyColour(romaji, 138), QColor(Qt::yellow)); // x
        QCOMPARE(keyColour(romaji, 117), QColor(Qt::cyan));   // y
        QCOMPARE(keyColour(romaji, 118), QColor(Qt::white));  // u
    }

    void foldedLidShowsTheTabsAlone()
    {
        pickTab(3);
        QTRY_COMPARE(serverSize(form.get()), QSize(404, 20));
        const QImage shot = grab();
        QCOMPARE(shot.size(), QSize(404, 20));
        // Tab captions are drawn: dark pixels somewhere in the row.
        int dark = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y)
                dark += shot.pixelColor(x, y).lightness() < 96;
        }
        QVERIFY(dark > 50);
    }
};

QTEST_MAIN(X11Test)
#include "tst_x11.moc"
