/*
 * Checks the static helpers of Records against table-driven rows: how a record map is classified
 * by its keys, how names are cut for display, how typed text is cleaned before it is stored, how a
 * chain of names becomes one line, and how a change map is laid over a stored one. Each *_data
 * function builds rows of input and expected output, and Qt Test runs the test function of the
 * same name once per row, fetching the columns by name.
 */
#include "records.h"

#include <QDateTime>
#include <QTest>

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without it.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kind_data();
    void kind();
    void shownName_data();
    void shownName();
    void typedText_data();
    void typedText();
    void chainText_data();
    void chainText();
    void overlaidKeepsEveryFieldAndItsType();
};

void TestRecords::kind_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("noContext");

    // A record with both ID and PERIOD is expected to be a task, even when PERIOD holds an empty
    // string.
    QTest::newRow("task") << QVariantMap{{QStringLiteral("ID"), QStringLiteral("t")},
                                         {QStringLiteral("PERIOD"), QString()}}
                          << QStringLiteral("task") << false;
    // FOLDER alone decides between the two: true gives folder, and false in the next row gives
    // project.
    QTest::newRow("folder") << QVariantMap{{QStringLiteral("FOLDER"), true}} << QStringLiteral("folder") << false;
    QTest::newRow("project") << QVariantMap{{QStringLiteral("FOLDER"), false}} << QStringLiteral("project") << false;
    QTest::newRow("context") << QVariantMap{{QStringLiteral("ID"), QStringLiteral("c")}} << QStringLiteral("context")
                             << false;
    // Only this row, with an empty ID and ENABLED false, is expected to be the no-context record;
    // the rows below show that an enabled context and an empty map are contexts but not that one.
    QTest::newRow("no context") << QVariantMap{{QStringLiteral("ID"), QString()}, {QStringLiteral("ENABLED"), false}}
                                << QStringLiteral("context") << true;
    QTest::newRow("an enabled context") << QVariantMap{{QStringLiteral("ENABLED"), true}} << QStringLiteral("context")
                                        << false;
    QTest::newRow("nothing") << QVariantMap() << QStringLiteral("context") << false;
}

void TestRecords::kind()
{
    QFETCH(QVariantMap, record);
    QFETCH(QString, kind);
    QFETCH(bool, noContext);

    QCOMPARE(Records::kind(record), kind);
    // isFolder must agree with kind(): it is expected true exactly for the rows whose kind is
    // folder.
    QCOMPARE(Records::isFolder(record), kind == QLatin1String("folder"));
    QCOMPARE(Records::isNoContext(record), noContext);
}

void TestRecords::shownName_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("shown");

    // A name of exactly ShownNameLength characters is the longest one shown uncut.
    const QString longest(Records::ShownNameLength, QLatin1Char('a'));
    QTest::newRow("a name") << QVariant(QStringLiteral("Call Anna")) << QStringLiteral("Call Anna");
    // An invalid variant is expected to give an empty string.
    QTest::newRow("nothing") << QVariant() << QString();
    QTest::newRow("the longest shown whole") << QVariant(longest) << longest;
    // Cutting keeps the first ShownNameLength characters and adds one ellipsis character, so a
    // name of length N + 2 comes out with length N + 1.
    QTest::newRow("a longer one cut") << QVariant(longest + QStringLiteral("bc")) << longest + QChar(0x2026);
}

void TestRecords::shownName()
{
    QFETCH(QVariant, name);
    QFETCH(QString, shown);

    QCOMPARE(Records::shownName(name), shown);
}

void TestRecords::typedText_data()
{
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("nothing given") << QVariant() << QString();
    // Only the NUL itself is dropped, so cleaning does not stop at the first NUL.
    QTest::newRow("a pasted NUL goes and the text after it stays")
        << QVariant(QString(QStringLiteral("nul[") + QChar(0) + QStringLiteral("inside and end")))
        << QStringLiteral("nul[inside and end");
    // CR LF counts as one break, so a\r\nb gives a single LF, not two.
    QTest::newRow("CR LF and a lone CR become LF")
        << QVariant(QStringLiteral("a\r\nb\rc\nd")) << QStringLiteral("a\nb\nc\nd");
    QTest::newRow("tabs and blanks at both ends stay")
        << QVariant(QStringLiteral(" \ta\tb  ")) << QStringLiteral(" \ta\tb  ");
    // Only the control characters go: the printable [1m that followed the escape stays in the
    // text.
    QTest::newRow("bell, escape and DEL go")
        << QVariant(QStringLiteral("\aBuy \x1b[1mseeds\x7f")) << QStringLiteral("Buy [1mseeds");
    // Unlike chainText, typedText keeps the U+2028 line separator as it is, along with letters of
    // other scripts.
    QTest::newRow("letters of other scripts and separators stay")
        << QVariant(QString(QStringLiteral("Купить \u2014 ok") + QChar(0x2028) + QStringLiteral("x")))
        << QString(QStringLiteral("Купить \u2014 ok") + QChar(0x2028) + QStringLiteral("x"));
}

void TestRecords::typedText()
{
    QFETCH(QVariant, typed);
    QFETCH(QString, stored);

    QCOMPARE(Records::typedText(typed), stored);
}

void TestRecords::chainText_data()
{
    QTest::addColumn<QVariant>("names");
    QTest::addColumn<QString>("text");

    const QString longest(Records::ShownNameLength, QLatin1Char('a'));
    // An empty list and an invalid variant both give the same No context text.
    QTest::newRow("none") << QVariant(QVariantList()) << QStringLiteral("No context");
    QTest::newRow("nothing given") << QVariant() << QStringLiteral("No context");
    QTest::newRow("one") << QVariant(QStringList{QStringLiteral("Errands")}) << QStringLiteral("Errands");
    // Names are joined in the given order with " > " between them.
    QTest::newRow("outermost first") << QVariant(QVariantList{QStringLiteral("Home"), QStringLiteral("Garden plan")})
                                     << QStringLiteral("Home > Garden plan");
    // Each break, CR LF included, becomes one space, so text spread over several lines shows on
    // one.
    QTest::newRow("every kind of line break on one line") << QVariant(QVariantList{QString(
        QStringLiteral("a\r\nb\rc\nd") + QChar(0x2028) + QStringLiteral("e") + QChar(0x2029) + QStringLiteral("f"))})
                                                          << QStringLiteral("a b c d e f");
    // Each name is cut on its own before joining, so the ellipsis sits inside the chain, before "
    // > x".
    QTest::newRow("a long name cut") << QVariant(
        QVariantList{QString(longest + QStringLiteral("b")), QStringLiteral("x")})
                                     << longest + QChar(0x2026) + QStringLiteral(" > x");
}

void TestRecords::chainText()
{
    QFETCH(QVariant, names);
    QFETCH(QString, text);

    QCOMPARE(Records::chainText(names), text);
}

void TestRecords::overlaidKeepsEveryFieldAndItsType()
{
    // GIVEN a stored task with a due date and a change of its name and start
    const QDateTime due(QDate(2026, 12, 20), QTime(18, 30), Qt::UTC);
    const QDateTime start(QDate(2026, 12, 18), QTime(8, 0), Qt::UTC);
    const QVariantMap stored{{QStringLiteral("ID"), QStringLiteral("t")},
                             {QStringLiteral("NAME"), QStringLiteral("Old")},
                             {QStringLiteral("STATE"), 2},
                             {QStringLiteral("DUE"), due}};
    const QVariantMap change{{QStringLiteral("NAME"), QStringLiteral("New")}, {QStringLiteral("START"), start}};

    // WHEN the change is laid over it
    const QVariantMap result = Records::overlaid(stored, change);

    // THEN the change wins, the rest stays, and the dates stay dates
    QCOMPARE(result.value(QStringLiteral("NAME")).toString(), QStringLiteral("New"));
    QCOMPARE(result.value(QStringLiteral("STATE")), QVariant(2));
    // The type check catches a date that was turned into text, which toDateTime alone could still
    // read back as equal.
    QCOMPARE(result.value(QStringLiteral("DUE")).userType(), int(QMetaType::QDateTime));
    QCOMPARE(result.value(QStringLiteral("DUE")).toDateTime(), due);
    QCOMPARE(result.value(QStringLiteral("START")).toDateTime(), start);
    // Four stored keys plus a change of two, with NAME in both, give 4 + 2 - 1 = 5 keys.
    QCOMPARE(result.size(), 5);
    // AND the stored record is left as it was
    QCOMPARE(stored.value(QStringLiteral("NAME")).toString(), QStringLiteral("Old"));
}

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
