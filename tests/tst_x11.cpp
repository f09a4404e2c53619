// What only a real X server shows: the size hints a window manager reads,
// the stay-on-top and dialog properties, and the pixels on screen.

#include "FormFixture.h"
#include "X11Window.h"

#include <QScreen>


using namespace x11;

class X11Test : public QObject, FormFixture
{
    Q_OBJECT

    QImage grab() const
    {
        QCoreApplication::processEvents();
        xcb_flush(connection());
        return form->screen()->grabWindow(form->winId()).toImage();
    }

    // A pixel inside a key cell, clear of its edges and caption.
    QColor keyColour(const QImage &shot, int key) const
    {
        const TStaticText *c = cell(key);
        const QPoint p = c->mapTo(form.get(), QPoint(2, 2));
        return shot.pixelColor(p);
    }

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
        // Not transient for Qt's leader window, which is never mapped.
        QVERIFY(windowProperty(form.get(), XCB_ATOM_WM_TRANSIENT_FOR).isEmpty());
    }

    void motifHintsOfferMoveAndCloseOnly()
    {
        const QList<quint32> motif = values(xcb_window_t(form->winId()), "_MOTIF_WM_HINTS");
        QCOMPARE(motif.size(), 5);
        enum : quint32 { functionsFlag = 1, all = 1, resize = 2, move = 4, minimize = 8, maximize = 16, close = 32 };
        QVERIFY(motif[0] & functionsFlag);
        QCOMPARE(motif[1] & (all | resize | move | minimize | maximize | close), move | close);
        enum : quint32 { decorationsFlag = 2, resizeHandles = 4, minimizeButton = 32, maximizeButton = 64 };
        QVERIFY(motif[0] & decorationsFlag);
        QCOMPARE(motif[2] & (all | resizeHandles | minimizeButton | maximizeButton), 0u);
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
