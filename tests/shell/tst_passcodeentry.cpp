/*
 * Runs PasscodeEntry through data-driven Qt tests. The first tests set the two fields with
 * setFirst and setSecond, then read warning() and acceptable(). The later tests give the entry a
 * PasscodeManager on a file in a temporary directory and check save(), startChange(), remove() and
 * the current-passcode confirmation through signal spies. Each test builds its own entry and
 * manager, so rows share no state. In save() the spies on refused and cleared are made after the
 * fields are set, so they count only what save() emits.
 */
#include "passcodeentry.h"

#include "passcodemanager.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A new passcode typed twice: the warning shown while typing and whether it may be saved.
class TestPasscodeEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the two fields, then the expected warning and acceptability. A first field
    // under six characters warns too short even when the repeat differs. An empty repeat gives no
    // warning yet, while a partly typed repeat already counts as different. An empty first field
    // gives no length warning, only the mismatch. The comparison is case-sensitive, so abcdef
    // against abcdeF differs.
    void entry_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("acceptable");
        const QString tooShort = QStringLiteral("Passcode should be at least 6 characters long");
        const QString differ = QStringLiteral("Please make sure you typed the same passcode into both fields");
        QTest::newRow("nothing typed") << QString() << QString() << QString() << false;
        QTest::newRow("five characters") << "12345" << QString() << tooShort << false;
        QTest::newRow("too short comes first") << "12345"
                                               << "12346" << tooShort << false;
        QTest::newRow("six, not repeated yet") << "123456" << QString() << QString() << false;
        QTest::newRow("repeat still being typed") << "123456"
                                                  << "123" << differ << false;
        QTest::newRow("the same six") << "123456"
                                      << "123456" << QString() << true;
        QTest::newRow("differ in case") << "abcdef"
                                        << "abcdeF" << differ << false;
        QTest::newRow("only the repeat typed") << QString() << "123456" << differ << false;
    }

    void entry()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, warning);
        QFETCH(bool, acceptable);
        // No manager is set, so only the typed text decides the warning and acceptability.
        PasscodeEntry entry;
        entry.setFirst(first);
        entry.setSecond(second);
        QCOMPARE(entry.warning(), warning);
        QCOMPARE(entry.acceptable(), acceptable);
    }

    void changeIsSignalled()
    {
        PasscodeEntry entry;
        // The first value is set twice but the count expected is 2 in all, so repeating an
        // unchanged value emits changed no second time.
        QSignalSpy changed(&entry, &PasscodeEntry::changed);
        entry.setFirst(QStringLiteral("123456"));
        entry.setFirst(QStringLiteral("123456"));
        entry.setSecond(QStringLiteral("123456"));
        QCOMPARE(changed.count(), 2);
        QVERIFY(entry.acceptable());
    }

    // GIVEN a stored passcode or none, WHEN a typed one is saved, THEN it is
    // kept only when it may be: acceptable, and new when it is a change; a
    // kept one ends the change and empties the fields.
    void save_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<bool>("changing");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("kept");
        // The refusal column is the refused signal's first argument, then " / ", then its second
        // argument, joined the same way in save() below.
        const QString same = QStringLiteral("Error / Your new passcode can't be the same as your old one");
        QTest::newRow("the first passcode") << QString() << "123456"
                                            << "123456" << false << true << QString() << "123456";
        // The two fields differ, so save() fails without emitting refused and the manager stays
        // empty.
        QTest::newRow("not acceptable: nothing said, nothing kept")
            << QString() << "123456"
            << "123457" << false << true << QString() << QString();
        QTest::newRow("a change to another") << "123456"
                                             << "654321"
                                             << "654321" << true << true << QString() << "654321";
        QTest::newRow("a change to the same") << "123456"
                                              << "123456"
                                              << "123456" << true << true << same << "123456";
        // With writable false the manager's file lies below the plain file made in save(), so the
        // write fails and refused carries the save error.
        QTest::newRow("a file that cannot be written")
            << QString() << "123456"
            << "123456" << false << false << "Error / The passcode could not be saved. Please try again." << QString();
    }

    void save()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, repeated);
        QFETCH(bool, changing);
        QFETCH(bool, writable);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Below a plain file no record can be written.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // With writable false the path's parent is the plain file "blocker", which cannot serve as
        // a directory.
        PasscodeManager manager(writable ? dir.filePath(QStringLiteral("zrpsc.dat"))
                                         : dir.filePath(QStringLiteral("blocker/zrpsc.dat")));
        // A stored passcode is written before the entry exists, so a change has an old passcode to
        // compare against.
        if (!stored.isEmpty())
            QVERIFY(manager.savePasscode(stored));

        PasscodeEntry entry;
        entry.setManager(&manager);
        entry.setChanging(changing);
        entry.setFirst(typed);
        entry.setSecond(repeated);
        QSignalSpy refused(&entry, &PasscodeEntry::refused);
        QSignalSpy cleared(&entry, &PasscodeEntry::cleared);
        // A save succeeds only when the kept passcode is the typed one and nothing was refused.
        // For example, "a change to the same" keeps 123456, which equals typed, but has a refusal,
        // so saved is false.
        const bool saved = kept == typed && refusal.isEmpty();
        QCOMPARE(entry.save(), saved);
        QCOMPARE(cleared.count(), saved ? 1 : 0);
        // changing survives a refused or failed save and is cleared only by a successful one.
        QCOMPARE(entry.changing(), changing && !saved);
        QCOMPARE(refused.count(), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty())
            QCOMPARE(refused.at(0).at(0).toString() + QStringLiteral(" / ") + refused.at(0).at(1).toString(), refusal);
        // The manager holds a passcode exactly when kept is non-empty. verifyPasscode proves it is
        // the expected one, which is the old one after the refused change.
        QCOMPARE(manager.isPasscodeSet(), !kept.isEmpty());
        if (!kept.isEmpty())
            QVERIFY(manager.verifyPasscode(kept));
    }

    // GIVEN the current passcode confirmed, WHEN a change starts, THEN the
    // fields are emptied for the new one; WHEN the passcode is switched off,
    // THEN the change ends, and only a passcode really removed says so.
    void changeAndRemove_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("a stored passcode") << true;
        QTest::newRow("none stored: nothing to remove") << false;
    }

    void changeAndRemove()
    {
        QFETCH(bool, stored);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PasscodeManager manager(dir.filePath(QStringLiteral("zrpsc.dat")));
        if (stored)
            QVERIFY(manager.savePasscode(QStringLiteral("123456")));
        PasscodeEntry entry;
        entry.setManager(&manager);
        QSignalSpy cleared(&entry, &PasscodeEntry::cleared);
        QSignalSpy removed(&entry, &PasscodeEntry::removed);

        // startChange empties the fields and sets changing whether or not a passcode is stored.
        entry.startChange();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(entry.changing());

        // remove() returns true and emits removed only when there was a passcode to remove. With
        // none, changing stays set, so only a real removal ends the change.
        QCOMPARE(entry.remove(), stored);
        QCOMPARE(removed.count(), stored ? 1 : 0);
        QCOMPARE(entry.changing(), !stored);
        // Either way no passcode remains afterwards.
        QVERIFY(!manager.isPasscodeSet());
    }

    // GIVEN a stored passcode, WHEN the user switches it off or changes it,
    // THEN the current one is asked for first, with the page's text, and the
    // step follows only once it is confirmed.
    void confirmedFirst_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("switched off once confirmed") << true << true;
        QTest::newRow("not switched off before") << true << false;
        QTest::newRow("changed once confirmed") << false << true;
        QTest::newRow("not changed before") << false << false;
    }

    void confirmedFirst()
    {
        QFETCH(bool, removing);
        QFETCH(bool, confirmed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PasscodeManager manager(dir.filePath(QStringLiteral("zrpsc.dat")));
        QVERIFY(manager.savePasscode(QStringLiteral("123456")));
        PasscodeEntry entry;
        entry.setManager(&manager);
        QSignalSpy asked(&entry, &PasscodeEntry::currentPasscodeRequested);
        QSignalSpy removed(&entry, &PasscodeEntry::removed);
        QSignalSpy changeStarted(&entry, &PasscodeEntry::changeStarted);

        const QString text = QStringLiteral("Please enter your current passcode");
        // Both confirmRemoval and confirmChange first emit currentPasscodeRequested with the given
        // text and do nothing more until confirmed.
        if (removing)
            entry.confirmRemoval(text);
        else
            entry.confirmChange(text);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), text);
        if (confirmed) {
            entry.currentPasscodeConfirmed();
            // A second confirmation of the same request does nothing more.
            entry.currentPasscodeConfirmed();
        }

        // Without a confirmation nothing is removed and no change starts. With one, only the
        // requested step happens, once.
        QCOMPARE(removed.count(), removing && confirmed ? 1 : 0);
        QCOMPARE(manager.isPasscodeSet(), !(removing && confirmed));
        QCOMPARE(changeStarted.count(), !removing && confirmed ? 1 : 0);
        QCOMPARE(entry.changing(), !removing && confirmed);
    }

    // A confirmation nobody asked for changes nothing.
    void confirmationWithoutRequest()
    {
        PasscodeEntry entry;
        QSignalSpy changeStarted(&entry, &PasscodeEntry::changeStarted);
        // No confirmRemoval or confirmChange came first, so there is no pending request to act on.
        entry.currentPasscodeConfirmed();
        QVERIFY(!entry.changing());
        QCOMPARE(changeStarted.count(), 0);
    }
};

// Creates a QCoreApplication, so these tests run without a GUI application.
QTEST_GUILESS_MAIN(TestPasscodeEntry)
#include "tst_passcodeentry.moc"
