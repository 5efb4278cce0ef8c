/*
 * Tests KeyRoute in two ways: receiver() as a pure table, and holderOf() on real QML items. The
 * table maps the kind of focused holder, a key and its modifiers to whoever should get the key. A
 * last test loads a window with an editor, a field, a plain item and an application-wide Shortcut
 * on Esc, Return, Del and Backspace. A KeyRoute watches that window, and the test checks that a
 * key the holder keeps reaches the holder instead of firing that Shortcut.
 */
#include "keyroute.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The route of the window's keys as one table, and the route kept in a real
// window: a key its holder takes never fires a shortcut of the window.
class TestKeyRoute : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void receiver_data();
    void receiver();
    void holder();
    void takenKeysFireNoShortcut_data();
    void takenKeysFireNoShortcut();
};

using Holder = KeyRoute::Holder;
using Receiver = KeyRoute::Receiver;

void TestKeyRoute::receiver_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Receiver>("receiver");

    // Modifiers are kept as plain ints so the rows below stay simple aggregates; receiver() turns
    // them back into Qt::KeyboardModifiers.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // One Row per case keeps each holder, key and expected receiver on one line, and the loop
    // below turns each Row into a data row named by its text.
    struct Row
    {
        const char *name;
        Holder holder;
        int key;
        int modifiers;
        Receiver receiver;
    };
    // An editor keeps every plain key, Escape, Return, Tab and the arrows included, but not Ctrl
    // chords. A field keeps typing and deleting keys and lets Escape, Return and Up go to the
    // window. An open menu keeps everything, Ctrl+1 too, except Ctrl+Q. With nothing holding the
    // keys, every key goes to the window.
    const Row rows[] = {
        {"editor: Escape closes the editor", Holder::Editor, Qt::Key_Escape, none, Receiver::Editor},
        {"editor: Return saves in the editor", Holder::Editor, Qt::Key_Return, none, Receiver::Editor},
        {"editor: Shift+Return breaks the line", Holder::Editor, Qt::Key_Return, Qt::ShiftModifier, Receiver::Editor},
        {"editor: keypad Enter", Holder::Editor, Qt::Key_Enter, Qt::KeypadModifier, Receiver::Editor},
        {"editor: Delete deletes a character", Holder::Editor, Qt::Key_Delete, none, Receiver::Editor},
        {"editor: Backspace", Holder::Editor, Qt::Key_Backspace, none, Receiver::Editor},
        {"editor: Up moves the cursor", Holder::Editor, Qt::Key_Up, none, Receiver::Editor},
        {"editor: Down", Holder::Editor, Qt::Key_Down, none, Receiver::Editor},
        {"editor: a letter", Holder::Editor, Qt::Key_A, none, Receiver::Editor},
        {"editor: Tab", Holder::Editor, Qt::Key_Tab, none, Receiver::Editor},
        {"editor: Ctrl+Q quits", Holder::Editor, Qt::Key_Q, ctrl, Receiver::Window},
        {"editor: Ctrl+1 shows the inbox", Holder::Editor, Qt::Key_1, ctrl, Receiver::Window},
        {"editor: Ctrl+Return saves the form", Holder::Editor, Qt::Key_Return, ctrl, Receiver::Window},
        {"field: a letter", Holder::Field, Qt::Key_A, none, Receiver::Field},
        {"field: Delete deletes a character", Holder::Field, Qt::Key_Delete, none, Receiver::Field},
        {"field: Backspace", Holder::Field, Qt::Key_Backspace, none, Receiver::Field},
        {"field: Left", Holder::Field, Qt::Key_Left, none, Receiver::Field},
        {"field: Escape goes to the window's Esc", Holder::Field, Qt::Key_Escape, none, Receiver::Window},
        {"field: Return goes to the window", Holder::Field, Qt::Key_Return, none, Receiver::Window},
        {"field: Up moves in the list", Holder::Field, Qt::Key_Up, none, Receiver::Window},
        {"field: Ctrl+1", Holder::Field, Qt::Key_1, ctrl, Receiver::Window},
        {"menu: Escape closes the menu", Holder::Menu, Qt::Key_Escape, none, Receiver::Menu},
        {"menu: Return triggers its item", Holder::Menu, Qt::Key_Return, none, Receiver::Menu},
        {"menu: Up moves in the menu", Holder::Menu, Qt::Key_Up, none, Receiver::Menu},
        {"menu: Delete acts on nothing behind", Holder::Menu, Qt::Key_Delete, none, Receiver::Menu},
        {"menu: Ctrl+1 waits for the menu", Holder::Menu, Qt::Key_1, ctrl, Receiver::Menu},
        {"menu: Ctrl+Q quits", Holder::Menu, Qt::Key_Q, ctrl, Receiver::Window},
        {"nothing: Escape is the window's Esc", Holder::Nothing, Qt::Key_Escape, none, Receiver::Window},
        {"nothing: Return", Holder::Nothing, Qt::Key_Return, none, Receiver::Window},
        {"nothing: Delete", Holder::Nothing, Qt::Key_Delete, none, Receiver::Window},
        {"nothing: Up", Holder::Nothing, Qt::Key_Up, none, Receiver::Window},
        {"nothing: Ctrl+1", Holder::Nothing, Qt::Key_1, ctrl, Receiver::Window},
        {"nothing: Ctrl+Q", Holder::Nothing, Qt::Key_Q, ctrl, Receiver::Window},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.holder << row.key << row.modifiers << row.receiver;
}

void TestKeyRoute::receiver()
{
    QFETCH(Holder, holder);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Receiver, receiver);
    // Each row checks only the one lookup; no window or focus is involved here.
    QCOMPARE(KeyRoute::receiver(holder, key, Qt::KeyboardModifiers(modifiers)), receiver);
}

void TestKeyRoute::holder()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The TextEdit is declared first and the TextInput second, so childItems() lists them at 0 and
    // 1.
    component.setData("import QtQuick 2.15\nItem { TextEdit {} TextInput {} }", QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    const QList<QQuickItem *> children = qobject_cast<QQuickItem *>(root.get())->childItems();
    QCOMPARE(KeyRoute::holderOf(children.at(0), false), Holder::Editor);
    QCOMPARE(KeyRoute::holderOf(children.at(1), false), Holder::Field);
    // A plain Item and a null pointer both count as no holder.
    QCOMPARE(KeyRoute::holderOf(root.get(), false), Holder::Nothing);
    QCOMPARE(KeyRoute::holderOf(nullptr, false), Holder::Nothing);
    // An open menu wins over whatever item has focus.
    QCOMPARE(KeyRoute::holderOf(children.at(0), true), Holder::Menu);
}

void TestKeyRoute::takenKeysFireNoShortcut_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("menuOpen");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("receiver");

    // Each expected receiver is the value the window's heard property ends with. The editor, field
    // and menu rows are keys the route must keep from the window's Shortcut.
    QTest::newRow("Escape in an editor") << "editor" << false << int(Qt::Key_Escape) << "editor";
    QTest::newRow("Return in an editor") << "editor" << false << int(Qt::Key_Return) << "editor";
    QTest::newRow("Delete in an editor") << "editor" << false << int(Qt::Key_Delete) << "editor";
    QTest::newRow("Escape in a field") << "field" << false << int(Qt::Key_Escape) << "window";
    QTest::newRow("Backspace in a field") << "field" << false << int(Qt::Key_Backspace) << "field";
    QTest::newRow("Escape with a menu open") << "none" << true << int(Qt::Key_Escape) << "menu";
    QTest::newRow("Delete with a menu open") << "none" << true << int(Qt::Key_Delete) << "menu";
    QTest::newRow("Escape with nothing focused") << "none" << false << int(Qt::Key_Escape) << "window";
    QTest::newRow("Delete with nothing focused") << "none" << false << int(Qt::Key_Delete) << "window";
}

void TestKeyRoute::takenKeysFireNoShortcut()
{
    QFETCH(QString, focus);
    QFETCH(bool, menuOpen);
    QFETCH(int, key);
    QFETCH(QString, receiver);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Each holder's Keys handler writes its own name into heard, and the Shortcut writes "window".
    // The plain item writes "menu" only while heard is still empty, so a Shortcut that already
    // fired is not overwritten and the expected "window" stays.
    component.setData(R"(
import QtQuick 2.15
import QtQuick.Window 2.15
Window {
    property string heard: ""
    width: 200; height: 200; visible: true
    TextEdit { objectName: "editor"; width: 100; height: 20; text: "ab"
               Keys.onPressed: heard = "editor" }
    TextInput { objectName: "field"; y: 40; width: 100; height: 20; text: "ab"
                Keys.onPressed: heard = "field" }
    Item { objectName: "none"; y: 80; width: 10; height: 10
           Keys.onPressed: { if (heard === "") heard = "menu" } }
    Shortcut { sequences: ["Esc", "Return", "Del", "Backspace"]; context: Qt.ApplicationShortcut
               onActivated: heard = "window" }
})",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    KeyRoute route;
    route.setWindow(window);
    route.setMenuOpen(menuOpen);
    // The window closes its menus on the Escape they took.
    connect(&route, &KeyRoute::menuEscapeRequested, root.get(),
            [&root] { root->setProperty("heard", QStringLiteral("menu")); });
    // The test waits for the window to become active before focusing and typing, so the key is
    // delivered to the focused item.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *holder = root->findChild<QQuickItem *>(focus);
    QVERIFY(holder);
    // Focus may be applied later, so the test waits until the chosen holder really has active
    // focus.
    holder->forceActiveFocus();
    QTRY_VERIFY(holder->hasActiveFocus());

    // keyClick sends a press followed by a release, both without modifiers.
    QTest::keyClick(window, Qt::Key(key));
    // QTRY_COMPARE retries for a while, so a reply that arrives through the event loop is still
    // seen.
    QTRY_COMPARE(root->property("heard").toString(), receiver);
}

QTEST_MAIN(TestKeyRoute)
#include "tst_keyroute.moc"
