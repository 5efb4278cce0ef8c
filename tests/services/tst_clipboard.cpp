/*
 * Qt Test cases pinning down how Clipboard turns a copied record into a stored template and which
 * signals it emits. Three local builders produce task, project or folder, and context records. The
 * data-driven copy test feeds them through setObject and inspects object() and the four containsX
 * flags. The other tests spy on objectChanged and the flag signals to check their counts, values
 * and relative order. Each test builds its own Clipboard, except the last, which checks the shared
 * instance.
 */
#include "clipboard.h"
#include "objectrecord.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Task-shaped record and the only builder with Period, Memo, Start and Due keys, so the copy test
// can check that Period survives copying. Start and Due hold invalid QVariants.
ObjectRecord task(const QString &id, const QString &name)
{
    return {{RecordKey::Id, id},
            {RecordKey::Name, name},
            {RecordKey::Parent, QStringLiteral("p1")},
            {RecordKey::Memo, QString()},
            {RecordKey::State, 2},
            {RecordKey::Timestamp, 1765700000},
            {RecordKey::Synced, true},
            {RecordKey::Local, false},
            {RecordKey::Context, QStringLiteral("c1")},
            {RecordKey::Period, QStringLiteral("1d")},
            {RecordKey::Start, QVariant()},
            {RecordKey::Due, QVariant()}};
}

// Projects and folders share this shape and only the Folder flag tells them apart, which is what
// the copy test's kind column depends on. Level, Children and Timestamp are set so that their
// removal on copy can be checked.
ObjectRecord projectOrFolder(const QString &id, bool folder)
{
    return {{RecordKey::Id, id},
            {RecordKey::Name, QStringLiteral("Garden")},
            {RecordKey::Parent, QString()},
            {RecordKey::State, 0},
            {RecordKey::Timestamp, 17},
            {RecordKey::Level, 1},
            {RecordKey::Children, QVariantList()},
            {RecordKey::Synced, true},
            {RecordKey::Local, false},
            {RecordKey::Context, QString()},
            {RecordKey::Folder, folder}};
}

// Minimal context record without Timestamp, Level, Children or Period, so the copy test's removal
// checks also hold for keys that were never there.
ObjectRecord context(const QString &id)
{
    return {{RecordKey::Id, id},
            {RecordKey::Name, QStringLiteral("@home")},
            {RecordKey::Parent, QString()},
            {RecordKey::State, 0},
            {RecordKey::Synced, true},
            {RecordKey::Local, false}};
}

} // namespace

// QtTest runs the private slots in declaration order, and copyMakesATemplate_data supplies one run
// of copyMakesATemplate per row.
class TestClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyMakesATemplate_data();
    void copyMakesATemplate();
    void flagsAnnounceOnlyChanges();
    void sameRecordAgainIsIgnored();
    void instanceIsOne();
};

// Each row gives a record, whether its Id must survive the copy, and which single containsX flag
// must then be true.
void TestClipboard::copyMakesATemplate_data()
{
    QTest::addColumn<ObjectRecord>("copied");
    QTest::addColumn<bool>("keepsId");
    QTest::addColumn<QString>("kind");

    QTest::newRow("task loses its ID") << task(QStringLiteral("t1"), QStringLiteral("Dig")) << false << "task";
    QTest::newRow("project keeps its ID") << projectOrFolder(QStringLiteral("p7"), false) << true << "project";
    QTest::newRow("folder keeps its ID") << projectOrFolder(QStringLiteral("f7"), true) << true << "folder";
    QTest::newRow("context loses its ID") << context(QStringLiteral("c7")) << false << "context";
    ObjectRecord withoutContext = projectOrFolder(QStringLiteral("p8"), false);
    withoutContext.remove(RecordKey::Context);
    // The last row removes Context to show that a project is still recognised as a project, and
    // keeps its Id, without that key.
    QTest::newRow("project without a context keeps its ID") << withoutContext << true << "project";
}

void TestClipboard::copyMakesATemplate()
{
    QFETCH(ObjectRecord, copied);
    QFETCH(bool, keepsId);
    QFETCH(QString, kind);

    // A fresh Clipboard per row, so the spy sees only this row's single setObject.
    Clipboard clipboard;
    QSignalSpy changed(&clipboard, &Clipboard::objectChanged);
    clipboard.setObject(copied);

    const QVariantMap stored = clipboard.object();
    QCOMPARE(changed.count(), 1);
    // The signal's argument must equal what object() returns, so listeners receive the stored
    // template and not the record that was passed in.
    QCOMPARE(changed.at(0).at(0).toMap(), stored);
    QCOMPARE(stored.contains(RecordKey::Id), keepsId);
    if (keepsId)
        QCOMPARE(stored.value(RecordKey::Id), copied.value(RecordKey::Id));
    // State, Level, Children and Timestamp must be gone whether or not the source had them; the
    // key name is printed when one is found.
    for (const QString &key : {RecordKey::State, RecordKey::Level, RecordKey::Children, RecordKey::Timestamp})
        QVERIFY2(!stored.contains(key), qPrintable(key));
    // A pasted copy must be unsynced and local, the reverse of what every builder sets.
    QCOMPARE(stored.value(RecordKey::Synced), QVariant(false));
    QCOMPARE(stored.value(RecordKey::Local), QVariant(true));
    QCOMPARE(stored.value(RecordKey::Name), copied.value(RecordKey::Name));
    // Period is carried over only when present, which is true for the task row and false for every
    // other row.
    QCOMPARE(stored.contains(RecordKey::Period), copied.contains(RecordKey::Period));

    // Exactly one of the four flags is true per row, matching the kind column.
    QCOMPARE(clipboard.containsTask(), kind == QLatin1String("task"));
    QCOMPARE(clipboard.containsProject(), kind == QLatin1String("project"));
    QCOMPARE(clipboard.containsFolder(), kind == QLatin1String("folder"));
    QCOMPARE(clipboard.containsContext(), kind == QLatin1String("context"));
}

void TestClipboard::flagsAnnounceOnlyChanges()
{
    Clipboard clipboard;
    QSignalSpy changed(&clipboard, &Clipboard::objectChanged);
    QSignalSpy taskFlag(&clipboard, &Clipboard::containsTaskChanged);
    QSignalSpy contextFlag(&clipboard, &Clipboard::containsContextChanged);
    QSignalSpy projectFlag(&clipboard, &Clipboard::containsProjectChanged);
    QSignalSpy folderFlag(&clipboard, &Clipboard::containsFolderChanged);
    // Spies count each signal separately, so these two lambdas record the order in which the task
    // and context flags fire, which the spies cannot show.
    QVector<QString> order;
    connect(&clipboard, &Clipboard::containsTaskChanged, this, [&order] { order.append(QStringLiteral("task")); });
    connect(&clipboard, &Clipboard::containsContextChanged, this,
            [&order] { order.append(QStringLiteral("context")); });

    // A first task sets its flag once; a second task changes the object only.
    clipboard.setObject(task(QStringLiteral("t1"), QStringLiteral("Dig")));
    // Replacing one task with another still emits objectChanged, but containsTask stays true, so
    // its flag signal must not fire again.
    clipboard.setObject(task(QStringLiteral("t2"), QStringLiteral("Rake")));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(taskFlag.count(), 1);
    QCOMPARE(contextFlag.count(), 0);

    // A context after a task: both flags change, the task's first.
    order.clear();
    clipboard.setObject(context(QStringLiteral("c1")));
    QCOMPARE(taskFlag.count(), 2);
    // Flag signals carry the new value: task turns false and context turns true.
    QCOMPARE(taskFlag.last().at(0).toBool(), false);
    QCOMPARE(contextFlag.count(), 1);
    QCOMPARE(contextFlag.last().at(0).toBool(), true);
    QCOMPARE(order, (QVector<QString>{QStringLiteral("task"), QStringLiteral("context")}));
    // Project and folder flags never changed, so their spies stay silent.
    QCOMPARE(projectFlag.count(), 0);
    QCOMPARE(folderFlag.count(), 0);
}

void TestClipboard::sameRecordAgainIsIgnored()
{
    Clipboard clipboard;
    clipboard.setObject(projectOrFolder(QStringLiteral("p1"), false));
    // Spies are attached after the first set, so only the repeated set is counted.
    QSignalSpy changed(&clipboard, &Clipboard::objectChanged);
    QSignalSpy projectFlag(&clipboard, &Clipboard::containsProjectChanged);

    // Feeding the stored template back in must be a no-op, with neither an object signal nor a
    // flag signal.
    clipboard.setObject(clipboard.object());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(projectFlag.count(), 0);
}

void TestClipboard::instanceIsOne()
{
    // instance() must give one non-null object across calls, and that object has no QObject
    // parent.
    QVERIFY(Clipboard::instance());
    QCOMPARE(Clipboard::instance(), Clipboard::instance());
    QVERIFY(!Clipboard::instance()->parent());
}

QTEST_GUILESS_MAIN(TestClipboard)
#include "tst_clipboard.moc"
