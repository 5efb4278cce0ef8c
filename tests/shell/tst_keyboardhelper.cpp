/*
 * Sends single key presses through a KeyboardHelper installed as an event filter on a plain
 * receiver. It checks which one of the helper's request signals fires, if any, and whether the key
 * still reaches the receiver. A separate table checks the static shortcutText conversion from a
 * written sequence, or a QKeySequence::StandardKey number, to menu text.
 */
#include "keyboardhelper.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Counts the key presses that got past the filter.
class Receiver : public QObject
{
public:
    int keyPresses = 0;

protected:
    // Counts only KeyPress events and still hands every event to QObject::event, so a press the
    // filter lets through shows up as one count and a consumed press as none.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++keyPresses;
        return QObject::event(event);
    }
};

// The spies in shortcuts() are made in this order, so spy i watches allSignals[i]. Each entry must
// name a parameterless signal of KeyboardHelper.
const char *const allSignals[] = {"saveRequested",       "searchRequested",
                                  "newTaskRequested",    "newZelvoBoxTaskRequested",
                                  "newProjectRequested", "newFolderRequested",
                                  "newContextRequested"};

} // namespace

class TestKeyboardHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortcuts_data();
    void shortcuts();
    void otherEventsPassUnchanged();
    void shortcutText_data();
    void shortcutText();
};

void TestKeyboardHelper::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expectedSignal");

    // Qt reports the macOS command key as ControlModifier, so one modifier value stands for the
    // command key on every platform.
    const Qt::KeyboardModifiers command = Qt::ControlModifier;
    const Qt::KeyboardModifiers commandShift = Qt::ControlModifier | Qt::ShiftModifier;

    QTest::newRow("command+Shift+N: inbox task") << int(Qt::Key_N) << commandShift << "newZelvoBoxTaskRequested";
    QTest::newRow("command+Shift+P: project") << int(Qt::Key_P) << commandShift << "newProjectRequested";
    QTest::newRow("command+Shift+F: folder") << int(Qt::Key_F) << commandShift << "newFolderRequested";
    QTest::newRow("command+Shift+C: context") << int(Qt::Key_C) << commandShift << "newContextRequested";
    QTest::newRow("command+S: save") << int(Qt::Key_S) << command << "saveRequested";
    QTest::newRow("command+F: search") << int(Qt::Key_F) << command << "searchRequested";
    QTest::newRow("command+N: task") << int(Qt::Key_N) << command << "newTaskRequested";
    // Extra Shift or Alt is tolerated where no other shortcut claims that combination:
    // Ctrl+Shift+S still saves, and adding Alt does not change which signal is chosen.
    QTest::newRow("command+Shift+S still saves") << int(Qt::Key_S) << commandShift << "saveRequested";
    QTest::newRow("command+Alt+N is a task") << int(Qt::Key_N) << (command | Qt::AltModifier) << "newTaskRequested";
    QTest::newRow("command+Alt+Shift+P is a project")
        << int(Qt::Key_P) << (commandShift | Qt::AltModifier) << "newProjectRequested";
    // An empty expected signal means no spy may fire and the receiver must see the press.
    QTest::newRow("command+C stays copy") << int(Qt::Key_C) << command << "";
    QTest::newRow("command+P is not taken") << int(Qt::Key_P) << command << "";
    QTest::newRow("N alone types") << int(Qt::Key_N) << Qt::KeyboardModifiers() << "";
    QTest::newRow("Shift+N types") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
    QTest::newRow("Alt+S is not save") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::AltModifier) << "";
    QTest::newRow("command+Q is left to the quit action") << int(Qt::Key_Q) << command << "";
}

void TestKeyboardHelper::shortcuts()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expectedSignal);

    KeyboardHelper helper;
    Receiver receiver;
    receiver.installEventFilter(&helper);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : allSignals) {
        // Builds the same string the SIGNAL() macro would, so one loop can spy on every signal by
        // its name.
        const QByteArray signature = QByteArray("2") + name + "()";
        spies.push_back(std::make_unique<QSignalSpy>(&helper, signature.constData()));
    }

    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent runs the filter synchronously, so the spies and the counter are final when the
    // call returns.
    QCoreApplication::sendEvent(&receiver, &press);

    for (size_t i = 0; i < spies.size(); ++i)
        QCOMPARE(spies[i]->count(), QLatin1String(allSignals[i]) == expectedSignal ? 1 : 0);
    // A shortcut is consumed; anything else reaches the focused control.
    QCOMPARE(receiver.keyPresses, expectedSignal.isEmpty() ? 1 : 0);
}

void TestKeyboardHelper::otherEventsPassUnchanged()
{
    KeyboardHelper helper;
    Receiver receiver;
    receiver.installEventFilter(&helper);
    QSignalSpy save(&helper, &KeyboardHelper::saveRequested);

    // A release of Ctrl+S is no shortcut: the filter must neither emit save nor call ignore() on
    // the event, which QEvent constructs as accepted.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(&receiver, &release);
    QVERIFY(release.isAccepted());
    QCOMPARE(save.count(), 0);
}

// What a menu shows beside an item: written sequences and standard keys alike.
void TestKeyboardHelper::shortcutText_data()
{
    QTest::addColumn<QVariant>("shortcut");
    QTest::addColumn<QString>("expected");

    QTest::newRow("written sequence") << QVariant(QStringLiteral("Ctrl+Shift+S")) << QStringLiteral("Ctrl+Shift+S");
    QTest::newRow("a single key") << QVariant(QStringLiteral("Del")) << QStringLiteral("Del");
    // A standard key arrives as its enum value in an int and is turned into its platform text.
    QTest::newRow("standard copy") << QVariant(int(QKeySequence::Copy)) << QStringLiteral("Ctrl+C");
    QTest::newRow("standard paste") << QVariant(int(QKeySequence::Paste)) << QStringLiteral("Ctrl+V");
    // Both a missing value and QKeySequence::UnknownKey yield an empty string.
    QTest::newRow("no shortcut") << QVariant() << QString();
    QTest::newRow("unknown standard key") << QVariant(int(QKeySequence::UnknownKey)) << QString();
}

void TestKeyboardHelper::shortcutText()
{
    QFETCH(QVariant, shortcut);
    QFETCH(QString, expected);
    QCOMPARE(KeyboardHelper::shortcutText(shortcut), expected);
}

QTEST_MAIN(TestKeyboardHelper)
#include "tst_keyboardhelper.moc"
