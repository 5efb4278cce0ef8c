#include "passcodeentry.h"

#include <QSignalSpy>
#include <QtTest>

// A new passcode typed twice: the warning shown while typing and whether it may be saved.
class TestPasscodeEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("too short comes first") << "12345" << "12346" << tooShort << false;
        QTest::newRow("six, not repeated yet") << "123456" << QString() << QString() << false;
        QTest::newRow("repeat still being typed") << "123456" << "123" << differ << false;
        QTest::newRow("the same six") << "123456" << "123456" << QString() << true;
        QTest::newRow("differ in case") << "abcdef" << "abcdeF" << differ << false;
        QTest::newRow("only the repeat typed") << QString() << "123456" << differ << false;
    }

    void entry()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, warning);
        QFETCH(bool, acceptable);
        PasscodeEntry entry;
        entry.setFirst(first);
        entry.setSecond(second);
        QCOMPARE(entry.warning(), warning);
        QCOMPARE(entry.acceptable(), acceptable);
    }

    void changeIsSignalled()
    {
        PasscodeEntry entry;
        QSignalSpy changed(&entry, &PasscodeEntry::changed);
        entry.setFirst(QStringLiteral("123456"));
        entry.setFirst(QStringLiteral("123456"));
        entry.setSecond(QStringLiteral("123456"));
        QCOMPARE(changed.count(), 2);
        QVERIFY(entry.acceptable());
    }
};

QTEST_GUILESS_MAIN(TestPasscodeEntry)
#include "tst_passcodeentry.moc"
