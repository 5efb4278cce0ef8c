/*
 * Checks two record helpers against the code they must agree with. RecordField::find is run over
 * many record shapes and asked keys, and must return a pointer to the same QVariant that
 * QMap::constFind reaches, or null where constFind finds nothing. RecordField::momentOf must
 * accept exactly the values ObjectRecords::storedToDate reads as valid, and must write the same
 * milliseconds since the epoch. Both tests are data-driven: each _data slot fills rows that QtTest
 * feeds one at a time to the slot of the same name.
 */
#include "objectrecord.h"
#include "recordfield.h"

#include <QtTest>

namespace {

// A name with the letters of another but its own text, as a record read
// from elsewhere than the store holds it.
QString ownCopy(const QString &name)
{
    // Building a QString from the characters and length copies them into a buffer of its own, so
    // the key has equal text but different storage from the shared RecordKey constant.
    return QString(name.constData(), name.size());
}

} // namespace

class TestRecordField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever the record and the name asked, the field found is the one
    // QMap's own lookup finds, or none where it finds none.
    void findsWhatTheMapFinds_data()
    {
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("a task as the store holds it")
            << QStringList{RecordKey::Context,  RecordKey::Due,   RecordKey::Id,     QStringLiteral("LOCAL"),
                           RecordKey::Memo,     RecordKey::Name,  RecordKey::Parent, RecordKey::Period,
                           RecordKey::Start,    RecordKey::State, RecordKey::Synced, QStringLiteral("TASK_ID"),
                           RecordKey::Timestamp};
        QTest::newRow("names of its own text") << QStringList{ownCopy(RecordKey::Due), ownCopy(RecordKey::State),
                                                              ownCopy(RecordKey::Start), ownCopy(RecordKey::Repeated)};
        // START and STATE share length and first letter; so do DUE and DAY.
        QTest::newRow("same length and first letter")
            << QStringList{QStringLiteral("DAY"), RecordKey::Start, QStringLiteral("STAGE")};
        QTest::newRow("one field") << QStringList{RecordKey::Repeated};
        // With no fields, every asked key must come back null.
        QTest::newRow("empty record") << QStringList{};
        // A null QString is a key like any other, and asking for QString() must reach this entry.
        QTest::newRow("empty name among others") << QStringList{QString(), RecordKey::Due, RecordKey::State};
        // QMap orders keys by QString's operator<, so lower case, a letter above Z, and "M" as a
        // prefix of "MM" put keys where a search ordered differently from QMap would miss them.
        QTest::newRow("lower case and letters past Z")
            << QStringList{QStringLiteral("due"), QStringLiteral("state"), QStringLiteral("\u00c4RA"),
                           QStringLiteral("MM"), QStringLiteral("M")};
    }

    void findsWhatTheMapFinds()
    {
        QFETCH(QStringList, fields);
        QVariantMap record;
        // Each value is its index, but the check compares addresses, so the values only keep
        // entries apart.
        for (int i = 0; i < fields.size(); ++i)
            record.insert(fields.at(i), i);
        // The keys asked mix ones present in some rows with ones in none, such as "A", "ZZZ" and
        // the null string, plus a copy of STATE in its own buffer.
        const QStringList asked{RecordKey::Due,           RecordKey::State,      RecordKey::Start,
                                RecordKey::Repeated,      RecordKey::Id,         RecordKey::Timestamp,
                                RecordKey::Name,          RecordKey::Context,    QString(),
                                QStringLiteral("A"),      QStringLiteral("ZZZ"), QStringLiteral("M"),
                                QStringLiteral("DAY"),    QStringLiteral("due"), QStringLiteral("\u00c4RA"),
                                ownCopy(RecordKey::State)};
        for (const QString &key : asked) {
            const auto expected = record.constFind(key);
            const QVariant *found = RecordField::find(record, key);
            if (expected == record.cend())
                QVERIFY2(!found, qPrintable(key));
            else
                QVERIFY2(found == &expected.value(), qPrintable(key));
        }
    }

    // The moment read is the one storedToDate reads, in every form a date is stored in.
    void momentAsStoredDateReadsIt_data()
    {
        QTest::addColumn<QVariant>("value");
        const QDateTime utc(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
        QTest::newRow("date-time in UTC") << QVariant(utc);
        QTest::newRow("date-time in local time") << QVariant(QDateTime(QDate(2026, 3, 29), QTime(2, 30)));
        QTest::newRow("date-time with an offset")
            << QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::OffsetFromUTC, 3600));
        QTest::newRow("date-time with milliseconds") << QVariant(utc.addMSecs(250));
        QTest::newRow("invalid date-time") << QVariant(QDateTime());
        QTest::newRow("seconds") << QVariant(qint64(1774747800));
        QTest::newRow("seconds as text") << QVariant(QStringLiteral("1774747800"));
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("other text") << QVariant(QStringLiteral("tomorrow"));
        QTest::newRow("null") << QVariant();
    }

    void momentAsStoredDateReadsIt()
    {
        QFETCH(QVariant, value);
        const QDateTime date = ObjectRecords::storedToDate(value);
        // Starts at -1, so a valid row where momentOf leaves the out-parameter unwritten fails the
        // comparison below.
        qint64 milliseconds = -1;
        // The invalid, zero, empty, other-text and null rows pass only if momentOf returns false
        // wherever storedToDate gives an invalid date.
        QCOMPARE(RecordField::momentOf(value, &milliseconds), date.isValid());
        if (date.isValid())
            QCOMPARE(milliseconds, date.toMSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestRecordField)
#include "tst_recordfield.moc"
