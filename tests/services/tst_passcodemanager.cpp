/*
 * Tests PasscodeManager, which keeps a passcode and the option for when it is asked in one file.
 * The current record is a QDataStream of magic, version, option, salt, iteration count and a
 * PBKDF2-SHA256 key. The earlier record, built here by legacyRecord, is read too and converted on
 * the first correct check. init gives each test a fresh temporary folder, and most managers use
 * FastIterations so derivations stay quick. The tests cover saving and checking, file permissions,
 * removal, damaged files, failed saves and the bounds placed on a stored iteration count.
 */
#include "passcodemanager.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QPasswordDigestor>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the many derivations below quick; one test checks the real count.
constexpr int FastIterations = 1000;

// Every group and other bit; a mode masked with it must be empty for a file only its owner can
// use.
constexpr QFileDevice::Permissions NotOwner = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// The record an earlier version wrote: the option (int32), then the MD5 text as
// a stream string (byte length, UTF-16 big-endian), or 0xFFFFFFFF for none.
QByteArray legacyRecord(qint32 option, const QString &passcode)
{
    QByteArray bytes;
    // Appends value big-endian, most significant byte first, as QDataStream writes an int.
    auto u32 = [&bytes](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
    };
    u32(quint32(option));
    // Only a null string gets the marker; an empty one would get a digest.
    if (passcode.isNull()) {
        u32(0xFFFFFFFFu);
        return bytes;
    }
    // MD5 of "1234" gives 32 hex characters, so the record is 4 + 4 + 64 = 72 bytes; with a null
    // passcode it is 8.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(passcode.toUtf8(), QCryptographicHash::Md5).toHex());
    // The length counts bytes, two for each UTF-16 character.
    u32(quint32(digest.size() * 2));
    for (const QChar c : digest) {
        // Hex digits are ASCII, so each high byte is zero.
        bytes.append('\0');
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

} // namespace

class TestPasscodeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void noFileMeansNoPasscode();
    void defaultFileInTheDataFolder();
    void recordHoldsSaltedKey();
    void saveAndVerify_data();
    void saveAndVerify();
    void emptyPasscodeIsRefused();
    void saltDiffersBetweenSaves();
    void optionWithoutPasscode();
    void removePasscode();
    void missingFileCountsAsRemoved();
    void earlierRecordIsConvertedOnSuccess_data();
    void earlierRecordIsConvertedOnSuccess();
    void earlierOptionOnlyRecord();
    void damagedFiles_data();
    void damagedFiles();
    void failedSaveKeepsThePreviousPasscode();
    void iterationCountIsBounded_data();
    void iterationCountIsBounded();
    void widerFileModeIsTightened();

private:
    // The same name the default constructor uses.
    QString filePath() const { return m_dir->filePath(QStringLiteral("zrpsc.dat")); }
    // Replaces any file; a failed QVERIFY here leaves the helper but is still reported.
    void writeFile(const QByteArray &bytes) const
    {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Empty when the file is missing or cannot be opened.
    QByteArray readFile() const
    {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPasscodeManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPasscodeManager::noFileMeansNoPasscode()
{
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(!manager.isPasscodeSet());
    // With no file the option reads as WhenAppLaunches.
    QCOMPARE(manager.requirePasscodeOption(), PasscodeManager::WhenAppLaunches);
    QVERIFY(!manager.verifyPasscode(QStringLiteral("1234")));
}

void TestPasscodeManager::defaultFileInTheDataFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    PasscodeManager manager;
    QCOMPARE(manager.fileName(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/zrpsc.dat"));
}

void TestPasscodeManager::recordHoldsSaltedKey()
{
    // No iteration count given, so the default count is used and checked.
    PasscodeManager manager(filePath());
    QCOMPARE(manager.iterations(), 100000);
    QVERIFY(manager.savePasscode(QStringLiteral("1234")));
    QVERIFY(manager.verifyPasscode(QStringLiteral("1234")));

    // magic, version, option, salt, iteration count, key
    QDataStream in(readFile());
    // The same stream version the record is written with.
    in.setVersion(QDataStream::Qt_5_15);
    quint32 magic = 0, version = 0, iterations = 0;
    qint32 option = -1;
    QByteArray salt, key;
    in >> magic >> version >> option >> salt >> iterations >> key;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may follow the key.
    QVERIFY(in.atEnd());
    QCOMPARE(magic, PasscodeManager::FileMagic);
    QCOMPARE(version, PasscodeManager::FileVersion);
    QCOMPARE(option, 0);
    QCOMPARE(salt.size(), 16);
    QCOMPARE(iterations, 100000u);
    // Recomputing the key with the stored salt and count, SHA-256 and 32 bytes must give the
    // stored key.
    QCOMPARE(key,
             QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArrayLiteral("1234"), salt, 100000,
                                                32));
}

void TestPasscodeManager::saveAndVerify_data()
{
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<QString>("wrong");

    QTest::newRow("four digits") << QStringLiteral("1234") << QStringLiteral("1235");
    // The wrong passcode drops the last letter.
    QTest::newRow("non-ASCII letters") << QStringLiteral("пароль") << QStringLiteral("парол");
}

void TestPasscodeManager::saveAndVerify()
{
    QFETCH(QString, passcode);
    QFETCH(QString, wrong);

    // GIVEN an earlier file readable by anyone
    writeFile(QByteArray());
    // Group and others may read the file; the save must narrow this.
    QVERIFY(QFile::setPermissions(filePath(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther));
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(!manager.isPasscodeSet());
    QSignalSpy set(&manager, &PasscodeManager::isPasscodeSetChanged);

    // WHEN a passcode is saved
    QVERIFY(manager.savePasscode(passcode));
    QCOMPARE(set.count(), 1);
    // One signal on the first save, carrying true.
    QCOMPARE(set.at(0).at(0).toBool(), true);
    QVERIFY(manager.isPasscodeSet());

    // THEN the file is for the owner only and holds neither the passcode nor its plain MD5
    QVERIFY(QFile::permissions(filePath()) & QFileDevice::ReadOwner);
    QVERIFY(QFile::permissions(filePath()) & QFileDevice::WriteOwner);
    QCOMPARE(QFile::permissions(filePath()) & NotOwner, QFileDevice::Permissions());
    const QByteArray bytes = readFile();
    QVERIFY(!bytes.isEmpty());
    const QByteArray md5 = QCryptographicHash::hash(passcode.toUtf8(), QCryptographicHash::Md5);
    // Neither the raw MD5 bytes, nor the hex digest as the earlier record stored it, nor the
    // passcode in UTF-8.
    QVERIFY(!bytes.contains(md5));
    QVERIFY(!bytes.contains(legacyRecord(0, passcode).mid(8)));
    QVERIFY(!bytes.contains(passcode.toUtf8()));

    // AND after a restart the right passcode passes and a near miss does not
    PasscodeManager restarted(filePath(), FastIterations);
    QVERIFY(restarted.isPasscodeSet());
    QVERIFY(restarted.verifyPasscode(passcode));
    QVERIFY(!restarted.verifyPasscode(wrong));
    // A trailing space fails, so input is compared as given.
    QVERIFY(!restarted.verifyPasscode(passcode + QLatin1Char(' ')));
}

void TestPasscodeManager::emptyPasscodeIsRefused()
{
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(manager.savePasscode(QStringLiteral("1111")));
    const QByteArray before = readFile();
    QSignalSpy set(&manager, &PasscodeManager::isPasscodeSetChanged);

    // A null passcode is neither saved nor accepted; the file stays byte for byte and the old
    // passcode still works.
    QVERIFY(!manager.savePasscode(QString()));
    QVERIFY(!manager.verifyPasscode(QString()));
    QCOMPARE(set.count(), 0);
    QCOMPARE(readFile(), before);
    QVERIFY(manager.verifyPasscode(QStringLiteral("1111")));
}

void TestPasscodeManager::saltDiffersBetweenSaves()
{
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(manager.savePasscode(QStringLiteral("2468")));
    const QByteArray first = readFile();
    QVERIFY(manager.savePasscode(QStringLiteral("2468")));
    // Two saves of the same passcode must not give the same file.
    QVERIFY(readFile() != first);
    QVERIFY(manager.verifyPasscode(QStringLiteral("2468")));
}

void TestPasscodeManager::optionWithoutPasscode()
{
    PasscodeManager manager(filePath(), FastIterations);
    QSignalSpy option(&manager, &PasscodeManager::requirePasscodeOptionChanged);

    // The option is written even with no passcode set.
    manager.setRequirePasscodeOption(PasscodeManager::WhenAppWindowBecomesActive);
    QCOMPARE(option.count(), 1);
    QVERIFY(QFile::exists(filePath()));
    // Setting the value already held gives no second signal.
    manager.setRequirePasscodeOption(PasscodeManager::WhenAppWindowBecomesActive);
    QCOMPARE(option.count(), 1);

    PasscodeManager restarted(filePath(), FastIterations);
    QVERIFY(!restarted.isPasscodeSet());
    QCOMPARE(restarted.requirePasscodeOption(), PasscodeManager::WhenAppWindowBecomesActive);

    // The option is kept along with a passcode saved later.
    QVERIFY(restarted.savePasscode(QStringLiteral("1357")));
    PasscodeManager again(filePath(), FastIterations);
    QCOMPARE(again.requirePasscodeOption(), PasscodeManager::WhenAppWindowBecomesActive);
    QVERIFY(again.verifyPasscode(QStringLiteral("1357")));
}

void TestPasscodeManager::removePasscode()
{
    PasscodeManager manager(filePath(), FastIterations);
    QSignalSpy set(&manager, &PasscodeManager::isPasscodeSetChanged);

    // With nothing set and no file there is nothing to remove.
    QVERIFY(!manager.removePasscode());
    QCOMPARE(set.count(), 0);

    QVERIFY(manager.savePasscode(QStringLiteral("9999")));
    manager.setRequirePasscodeOption(PasscodeManager::WhenAppWindowBecomesActive);
    QVERIFY(manager.removePasscode());
    // Two signals: true from the save, false from the removal.
    QCOMPARE(set.count(), 2);
    QCOMPARE(set.last().at(0).toBool(), false);
    QVERIFY(!QFile::exists(filePath()));
    QVERIFY(!manager.isPasscodeSet());
    QVERIFY(!manager.verifyPasscode(QStringLiteral("9999")));
    // The file is gone but the option stays in the manager.
    QCOMPARE(manager.requirePasscodeOption(), PasscodeManager::WhenAppWindowBecomesActive);
    QVERIFY(!PasscodeManager(filePath()).isPasscodeSet());
}

void TestPasscodeManager::missingFileCountsAsRemoved()
{
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(manager.savePasscode(QStringLiteral("4242")));
    QSignalSpy set(&manager, &PasscodeManager::isPasscodeSetChanged);

    // GIVEN the file was deleted behind the manager's back
    QVERIFY(QFile::remove(filePath()));

    // A file already gone still counts as a removal and reports the change.
    QVERIFY(manager.removePasscode());
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.at(0).at(0).toBool(), false);
    QVERIFY(!manager.isPasscodeSet());
}

void TestPasscodeManager::earlierRecordIsConvertedOnSuccess_data()
{
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<int>("option");

    // The option numbers 0 and 1 are compared as ints with what the manager reads.
    QTest::newRow("four digits, asked on activation") << QStringLiteral("4321") << 1;
    QTest::newRow("non-ASCII, asked at launch") << QStringLiteral("ключ7") << 0;
}

void TestPasscodeManager::earlierRecordIsConvertedOnSuccess()
{
    QFETCH(QString, passcode);
    QFETCH(int, option);

    // GIVEN the 72-byte record of an earlier version
    const QByteArray legacy = legacyRecord(option, passcode);
    QCOMPARE(legacy.size(), 72);
    writeFile(legacy);
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(manager.isPasscodeSet());
    QCOMPARE(int(manager.requirePasscodeOption()), option);

    // WHEN a wrong passcode is tried: refused, file untouched
    QVERIFY(!manager.verifyPasscode(QStringLiteral("0000")));
    // A failed check leaves the earlier record as it was.
    QCOMPARE(readFile(), legacy);

    // WHEN the right one is tried: accepted and moved to the salted form
    QVERIFY(manager.verifyPasscode(passcode));
    const QByteArray converted = readFile();
    QVERIFY(converted != legacy);
    // After conversion the digest text no longer appears in the file.
    QVERIFY(!converted.contains(legacy.mid(8)));
    QVERIFY(QFile::permissions(filePath()) & QFileDevice::ReadOwner);
    QVERIFY(QFile::permissions(filePath()) & QFileDevice::WriteOwner);
    QCOMPARE(QFile::permissions(filePath()) & NotOwner, QFileDevice::Permissions());

    PasscodeManager restarted(filePath(), FastIterations);
    QVERIFY(restarted.isPasscodeSet());
    QCOMPARE(int(restarted.requirePasscodeOption()), option);
    QVERIFY(restarted.verifyPasscode(passcode));
    QVERIFY(!restarted.verifyPasscode(QStringLiteral("0000")));
}

void TestPasscodeManager::earlierOptionOnlyRecord()
{
    // GIVEN the 8-byte record an earlier version wrote with the option alone
    const QByteArray legacy = legacyRecord(1, QString());
    // Option 1 with the 0xFFFFFFFF marker, 8 bytes, reads as no passcode.
    QCOMPARE(legacy.size(), 8);
    writeFile(legacy);

    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(!manager.isPasscodeSet());
    QCOMPARE(manager.requirePasscodeOption(), PasscodeManager::WhenAppWindowBecomesActive);
    QVERIFY(manager.savePasscode(QStringLiteral("8642")));
    QVERIFY(PasscodeManager(filePath(), FastIterations).verifyPasscode(QStringLiteral("8642")));
}

void TestPasscodeManager::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    // Two bytes, short of the 4-byte option.
    QTest::newRow("shorter than the option") << QByteArray("\0\0", 2);
    // 40 bytes ends inside the 64-byte digest.
    QTest::newRow("earlier record cut in the digest") << legacyRecord(0, QStringLiteral("1234")).left(40);
    QByteArray current;
    {
        QTemporaryDir dir;
        PasscodeManager writer(dir.filePath(QStringLiteral("zrpsc.dat")), FastIterations);
        writer.savePasscode(QStringLiteral("1234"));
        QFile file(writer.fileName());
        if (file.open(QIODevice::ReadOnly))
            current = file.readAll();
    }
    // The last 5 bytes of the key are cut off.
    QTest::newRow("record cut in the key") << current.left(current.size() - 5);
    QByteArray unknownVersion = current;
    // Byte 7 is the low byte of the big-endian version that follows the 4-byte magic.
    unknownVersion[7] = char(99);
    QTest::newRow("unknown version") << unknownVersion;
}

void TestPasscodeManager::damagedFiles()
{
    QFETCH(QByteArray, bytes);

    // A damaged file reads as no passcode, and the next save writes a whole record.
    writeFile(bytes);
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(!manager.isPasscodeSet());
    QVERIFY(!manager.verifyPasscode(QStringLiteral("1234")));
    // The save must succeed over whatever damaged bytes were there.
    QVERIFY(manager.savePasscode(QStringLiteral("5678")));
    QVERIFY(PasscodeManager(filePath(), FastIterations).verifyPasscode(QStringLiteral("5678")));
}

void TestPasscodeManager::failedSaveKeepsThePreviousPasscode()
{
    PasscodeManager manager(filePath(), FastIterations);
    QVERIFY(manager.savePasscode(QStringLiteral("1212")));

    // GIVEN a file whose folder cannot be made (a plain file stands in its place)
    QFile blocker(m_dir->filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PasscodeManager blocked(m_dir->filePath(QStringLiteral("blocked/zrpsc.dat")), FastIterations);
    QSignalSpy set(&blocked, &PasscodeManager::isPasscodeSetChanged);
    // The folder cannot be made, so the save fails with no signal and no passcode.
    QVERIFY(!blocked.savePasscode(QStringLiteral("3434")));
    QCOMPARE(set.count(), 0);
    QVERIFY(!blocked.isPasscodeSet());

    // AND a manager with a passcode keeps it when a new one cannot be written
    // (a folder now stands where its file was)
    QVERIFY(QFile::remove(filePath()));
    // A folder now takes the file's place, so writing it fails.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("zrpsc.dat")));
    QSignalSpy kept(&manager, &PasscodeManager::isPasscodeSetChanged);
    QVERIFY(!manager.savePasscode(QStringLiteral("5656")));
    QCOMPARE(kept.count(), 0);
    QVERIFY(manager.isPasscodeSet());
    // The file cannot be read, yet 1212 still passes and 5656 does not, so the manager keeps its
    // previous record.
    QVERIFY(manager.verifyPasscode(QStringLiteral("1212")));
    QVERIFY(!manager.verifyPasscode(QStringLiteral("5656")));
}

void TestPasscodeManager::iterationCountIsBounded_data()
{
    QTest::addColumn<quint32>("iterations");
    QTest::addColumn<bool>("accepted");

    // Counts from 100 000 through 1 000 000 inclusive are accepted; those outside are not.
    QTest::newRow("one") << 1u << false;
    QTest::newRow("just below 100 000") << 99999u << false;
    QTest::newRow("100 000") << 100000u << true;
    QTest::newRow("1 000 000") << 1000000u << true;
    QTest::newRow("just above 1 000 000") << 1000001u << false;
    QTest::newRow("largest count") << 0xffffffffu << false;
}

void TestPasscodeManager::iterationCountIsBounded()
{
    QFETCH(quint32, iterations);
    QFETCH(bool, accepted);

    // GIVEN a record with the count (no check runs, so no work is done)
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        // The salt and key are filler of the right lengths, so only the count decides.
        out << PasscodeManager::FileMagic << PasscodeManager::FileVersion << qint32(0)
            << QByteArray(PasscodeManager::SaltLength, 's') << iterations
            << QByteArray(PasscodeManager::KeyLength, 'k');
    }
    writeFile(record);

    // WHEN the program reads it THEN only a count within the bounds counts as a passcode
    PasscodeManager manager(filePath());
    QCOMPARE(manager.isPasscodeSet(), accepted);
}

void TestPasscodeManager::widerFileModeIsTightened()
{
    PasscodeManager writer(filePath(), FastIterations);
    QVERIFY(writer.savePasscode(QStringLiteral("2468")));
    // Owner read and write only.
    QCOMPARE(TestSupport::fileMode(filePath()), 0600);
    QVERIFY(QFile::setPermissions(filePath(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther));

    // Reading the widened file narrows its mode back to 0600.
    PasscodeManager restarted(filePath(), FastIterations);
    QVERIFY(restarted.isPasscodeSet());
    QCOMPARE(TestSupport::fileMode(filePath()), 0600);
}

QTEST_GUILESS_MAIN(TestPasscodeManager)
#include "tst_passcodemanager.moc"
