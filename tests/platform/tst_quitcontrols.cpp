/*
 * Checks that QuitControls gives a window a way to quit and decides what closing the window does.
 * On a QMainWindow it adds a File menu holding only the quit action, bound to Ctrl+Q. On a bare
 * QWindow, Ctrl+Q alone quits. With the last constructor argument true, it adds a tray icon whose
 * menu offers Show and Quit. In every case it turns off quitting on last window close. The
 * callbacks in Calls only count how often QuitControls runs them.
 */
#include "quitcontrols.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QWindow>
#include <QtTest>

namespace {

// Counts calls to the show and quit callbacks handed to QuitControls. The lambdas capture this, so
// a Calls must outlive the controls holding them; each test declares it before the controls, so it
// is destroyed after them.
struct Calls
{
    int show = 0;
    int quit = 0;
    QuitControls::Callback showCallback()
    {
        return [this] { ++show; };
    }
    QuitControls::Callback quitCallback()
    {
        return [this] { ++quit; };
    }
};

// Strips every '&' so mnemonic markers drop out and "&File" compares equal to "File".
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts.append(action->text().remove(QLatin1Char('&')));
    return texts;
}

} // namespace

class TestQuitControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives the application a window icon, a blue 16x16 square, before any test builds controls,
    // so the tray icon built later has an image.
    void initTestCase()
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        QApplication::setWindowIcon(QIcon(pixmap));
    }

    // Each test starts with quitting on last window close turned on, so a later check that the
    // controls turned it off cannot pass on state left by an earlier test.
    void init() { QGuiApplication::setQuitOnLastWindowClosed(true); }

    void mainWindowGetsFileQuit()
    {
        QMainWindow window;
        Calls calls;
        QuitControls controls(&window, calls.showCallback(), calls.quitCallback(), false);

        const QList<QAction *> menus = window.menuBar()->actions();
        // The bar holds exactly one menu, and that menu holds nothing but the quit action.
        QCOMPARE(actionTexts(menus), QStringList{QStringLiteral("File")});
        QMenu *file = menus.at(0)->menu();
        QVERIFY(file);
        QCOMPARE(file->actions(), QList<QAction *>{controls.quitAction()});
        QCOMPARE(controls.quitAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

        window.show();
        // Key clicks reach shortcuts only through the active window, hence activating it and
        // waiting before pressing Ctrl+Q.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(calls.quit, 1);
    }

    void quickWindowShortcut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("quits");

        // Only exactly Ctrl+Q quits; an extra Shift or another letter must leave the callback
        // uncalled.
        QTest::newRow("Ctrl+Q quits") << int(Qt::Key_Q) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Q alone is typing") << int(Qt::Key_Q) << int(Qt::NoModifier) << 0;
        QTest::newRow("Ctrl+W is another command") << int(Qt::Key_W) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+Shift+Q is another command")
            << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
    }

    void quickWindowShortcut()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, quits);

        QWindow window;
        Calls calls;
        QuitControls controls(&window, calls.showCallback(), calls.quitCallback(), false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(calls.quit, quits);
    }

    void withoutTrayClosingKeepsRunning()
    {
        QWindow window;
        Calls calls;
        QuitControls controls(&window, calls.showCallback(), calls.quitCallback(), false);
        QVERIFY(!controls.trayIcon());
        // The controls turn off quit-on-last-close even without a tray, so closing the window
        // calls nothing; only the quit action ends the program.
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        window.close();
        QCOMPARE(calls.quit, 0);
        controls.quitAction()->trigger();
        QCOMPARE(calls.quit, 1);
    }

    void trayOffersShowAndQuit()
    {
        QMainWindow window;
        Calls calls;
        QuitControls controls(&window, calls.showCallback(), calls.quitCallback(), true);
        QSystemTrayIcon *tray = controls.trayIcon();
        QVERIFY(tray);
        QVERIFY(tray->contextMenu());
        const QList<QAction *> items = tray->contextMenu()->actions();
        // Show comes first, then Quit; the Quit item is the same QAction as quitAction(), so both
        // paths run the one callback.
        QCOMPARE(actionTexts(items), (QStringList{QStringLiteral("Show"), QStringLiteral("Quit")}));
        QCOMPARE(items.at(1), controls.quitAction());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());

        items.at(0)->trigger();
        QCOMPARE(calls.show, 1);
        // Emitting activated with Trigger stands in for a click on the icon, which runs the show
        // callback just like the Show item.
        Q_EMIT tray->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(calls.show, 2);

        // With a tray the window only goes away; the tray brings it back.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QCOMPARE(calls.quit, 0);

        items.at(1)->trigger();
        QCOMPARE(calls.quit, 1);
    }
};

QTEST_MAIN(TestQuitControls)
#include "tst_quitcontrols.moc"
