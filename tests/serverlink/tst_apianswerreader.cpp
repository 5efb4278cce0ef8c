/*
 * Feeds ApiAnswerReader hand-written XML answers and checks what it exposes afterwards. It covers
 * the envelope (status, error text and server time) and the refusal of malformed, oversized or
 * overly nested input. It also covers the three payload shapes: an integer, one object, and a list
 * headed by a revision. Each case calls read() on a fresh reader and then uses only the accessors.
 * A failed read() is expected to leave the reader empty, with elementCount() and serverTime() at
 * zero and a non-empty problem(). readObject() is also called on its own, to check how field texts
 * become dates, integers and empty strings.
 */
#include "apianswerreader.h"

#include <QDateTime>
#include <QTest>

// Reading the sync server's XML answers without a network.
class TestApiAnswerReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void envelope_data();
    void envelope();
    void unreadable_data();
    void unreadable();
    void integerPayload_data();
    void integerPayload();
    void objectPayload();
    void objectList();
    void objectListConversions_data();
    void objectListConversions();
    void blankTextsAreKept_data();
    void blankTextsAreKept();
};

// The rows show that the reader goes by position, not by tag name. The root's first child is the
// status, whether it is named "s", "a" or "status", and blanks around the digits are allowed. The
// second child's text becomes errorText() whatever its name. serverTime() is filled only when that
// second element is named exactly "time": "Time" leaves it at 0 while errorText() still holds
// "600".
void TestApiAnswerReader::envelope_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<uint>("serverTime");

    QTest::newRow("success with time") << QByteArray(
        "<response><status>0</status><time>600</time><payload>42</payload></response>")
                                       << 0 << QString(QStringLiteral("600")) << 600u;
    QTest::newRow("server error with text")
        << QByteArray("<response><status>107</status><error>Object not found</error></response>") << 107
        << QString(QStringLiteral("Object not found")) << 0u;
    QTest::newRow("second element not named time")
        << QByteArray("<r><s>0</s><Time>600</Time><p>1</p></r>") << 0 << QString(QStringLiteral("600")) << 0u;
    QTest::newRow("root name is not read")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<anything>\n  <a> 0 </a>\n  "
                      "<time>1700000000</time>\n</anything>\n")
        << 0 << QString(QStringLiteral("1700000000")) << 1700000000u;
    // Entities are decoded and the UTF-8 bytes become the matching QString, so the expected text
    // is given already decoded.
    QTest::newRow("error text with entities and non-ASCII")
        << QByteArray("<r><s>201</s><e>Mot de passe &amp; e-mail incorrect \xc3\xa9</e></r>") << 201
        << QString::fromUtf8("Mot de passe & e-mail incorrect \xc3\xa9") << 0u;
    // With only a status child, errorText() is a null QString and the answer is still readable.
    QTest::newRow("status without error text") << QByteArray("<r><s>110</s></r>") << 110 << QString() << 0u;
    // All text inside the second element is joined in document order with the inner tags dropped:
    // "Bad " + "request" + " here" + "!" + "?" + " Again".
    QTest::newRow("error text with markup inside, in document order")
        << QByteArray("<r><s>100</s><e>Bad <b>request</b> here<i>!</i><i>?</i> Again</e></r>") << 100
        << QString(QStringLiteral("Bad request here!? Again")) << 0u;
}

void TestApiAnswerReader::envelope()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, errorText);
    QFETCH(uint, serverTime);

    ApiAnswerReader reader;
    // problem() is only evaluated for the message when read() fails, to show why.
    QVERIFY2(reader.read(answer), qPrintable(reader.problem()));
    QVERIFY(reader.isReadable());
    QCOMPARE(reader.status(), status);
    QCOMPARE(reader.errorText(), errorText);
    QCOMPARE(reader.serverTime(), serverTime);
}

// Every row must make read() fail; the size and element limits are passed explicitly so that
// single rows can lower them.
void TestApiAnswerReader::unreadable_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<qint64>("maximumSize");
    QTest::addColumn<int>("maximumElements");

    const qint64 limit = ApiAnswerReader::DefaultMaximumSize;
    const int elements = ApiAnswerReader::DefaultMaximumElements;
    QTest::newRow("empty") << QByteArray() << limit << elements;
    QTest::newRow("blank") << QByteArray(" \n\t") << limit << elements;
    QTest::newRow("not XML") << QByteArray("Service Unavailable") << limit << elements;
    QTest::newRow("HTML error page") << QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>") << limit
                                     << elements;
    QTest::newRow("root without children") << QByteArray("<r/>") << limit << elements;
    // A status must be a non-negative integer: "ok" and "-1" are both refused rather than read as
    // 0.
    QTest::newRow("status not a number") << QByteArray("<r><s>ok</s><time>1</time></r>") << limit << elements;
    QTest::newRow("negative status") << QByteArray("<r><s>-1</s><e>x</e></r>") << limit << elements;
    // Incomplete or ill-formed XML is refused even when a status and time were readable before the
    // break.
    QTest::newRow("truncated after status") << QByteArray("<r><s>0</s><time>600</time><p>4") << limit << elements;
    QTest::newRow("truncated in a tag") << QByteArray("<r><s>0</s><ti") << limit << elements;
    QTest::newRow("mismatched tags") << QByteArray("<r><s>0</t></r>") << limit << elements;
    QTest::newRow("two roots") << QByteArray("<r><s>0</s></r><r/>") << limit << elements;
    QTest::newRow("undeclared entity") << QByteArray("<r><s>0</s><e>&bogus;</e></r>") << limit << elements;
    // An internal DTD that declares entities is refused outright, although "&b;" would expand to
    // only 4 × 10 = 40 characters.
    QTest::newRow("document type with entities")
        << QByteArray("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                      "<r><s>0</s><time>1</time><p>&b;</p></r>")
        << limit << elements;
    // The answer is 28 + 200 + 8 = 236 bytes against a limit of 100.
    QTest::newRow("larger than the limit")
        << QByteArray("<r><s>0</s><time>1</time><p>") + QByteArray(200, 'x') + QByteArray("</p></r>") << qint64(100)
        << elements;

    // MaximumDepth + 1 nested "<a>" elements, closed in matching order, so the depth is the only
    // thing wrong with the document.
    QByteArray deep;
    for (int i = 0; i < ApiAnswerReader::MaximumDepth + 1; ++i)
        deep += "<a>";
    deep += "0";
    for (int i = 0; i < ApiAnswerReader::MaximumDepth + 1; ++i)
        deep += "</a>";
    QTest::newRow("nested too deep") << deep << limit << elements;
    // Every element below the root counts toward the limit. Here s, time, p and two tasks make 5
    // against 4; in the next row s, time, p, task, a and b make 6 against 5.
    QTest::newRow("more objects than the limit")
        << QByteArray("<r><s>0</s><time>1</time><p>1</p><task/><task/></r>") << limit << 4;
    QTest::newRow("more fields than the limit")
        << QByteArray("<r><s>0</s><time>1</time><p>1</p><task><a/><b/></task></r>") << limit << 5;
}

void TestApiAnswerReader::unreadable()
{
    QFETCH(QByteArray, answer);
    QFETCH(qint64, maximumSize);
    QFETCH(int, maximumElements);

    ApiAnswerReader reader;
    // Besides failing, the reader must keep nothing from the partial answer: no counted elements
    // and no server time.
    QVERIFY(!reader.read(answer, maximumSize, maximumElements));
    QVERIFY(!reader.isReadable());
    QVERIFY(!reader.problem().isEmpty());
    QCOMPARE(reader.elementCount(), 0);
    QCOMPARE(reader.serverTime(), 0u);
}

// The integer payload is the text of the root's third child, after status and time. Padded digits
// convert; other text, an empty element or no third child at all yields 0.
void TestApiAnswerReader::integerPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("result");

    QTest::newRow("revision") << QByteArray("<p>42</p>") << 42;
    QTest::newRow("padded") << QByteArray("<p> 17 </p>") << 17;
    QTest::newRow("not a number") << QByteArray("<p>abc</p>") << 0;
    QTest::newRow("empty") << QByteArray("<p/>") << 0;
    QTest::newRow("missing") << QByteArray() << 0;
}

void TestApiAnswerReader::integerPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, result);

    ApiAnswerReader reader;
    // The payload is spliced in as the third child of an otherwise valid answer.
    QVERIFY(reader.read("<r><s>0</s><time>5</time>" + payload + "</r>"));
    QCOMPARE(reader.integerPayload(), result);
}

void TestApiAnswerReader::objectPayload()
{
    // Exactly at the element limit is still readable.
    ApiAnswerReader atLimit;
    // s, time, p, task and a make five elements below the root, equal to the limit of 5, which the
    // unreadable rows exceed by one.
    QVERIFY(
        atLimit.read("<r><s>0</s><time>1</time><p>1</p><task><a/></task></r>", ApiAnswerReader::DefaultMaximumSize, 5));

    ApiAnswerReader reader;
    QVERIFY(reader.read("<r><s>0</s><time>5</time><task><id>t1</id><Name>Buy milk &amp; bread</Name>"
                        "<start>1425196800</start><memo>NULL</memo></task></r>"));
    // Field keys are the tag names in upper case ("Name" becomes "NAME"), and entities in the
    // texts are decoded.
    const QVariantMap object = reader.objectPayload();
    QCOMPARE(object.size(), 4);
    QCOMPARE(object.value(QStringLiteral("ID")), QVariant(QString(QStringLiteral("t1"))));
    QCOMPARE(object.value(QStringLiteral("NAME")), QVariant(QString(QStringLiteral("Buy milk & bread"))));
    // The single-object answer keeps the server's texts unconverted.
    QCOMPARE(object.value(QStringLiteral("START")), QVariant(QString(QStringLiteral("1425196800"))));
    // "NULL" stays a four-letter text here, unlike in the list payload.
    QCOMPARE(object.value(QStringLiteral("MEMO")), QVariant(QString(QStringLiteral("NULL"))));
}

void TestApiAnswerReader::objectList()
{
    ApiAnswerReader reader;
    // The third child is named revision here; the list payload puts its integer first and then one
    // map per following child, each with its tag as TYPE.
    QVERIFY(reader.read("<r><s>0</s><time>5</time><revision>9</revision>"
                        "<task><ID>t1</ID><start>0</start><due>600</due><folder>1</folder>"
                        "<memo>NULL</memo></task>"
                        "<project><id>p1</id><name>Home</name><folder>0</folder></project>"
                        "<context><id>c1</id><NaMe>@office</NaMe></context></r>"));
    const QVariantList list = reader.objectListPayload();
    QCOMPARE(list.size(), 4);
    // Entry 0 is the revision as an int; the task, project and context follow in answer order.
    QCOMPARE(list.at(0), QVariant(9));

    const QVariantMap task = list.at(1).toMap();
    QCOMPARE(task.value(QStringLiteral("TYPE")), QVariant(QString(QStringLiteral("task"))));
    QCOMPARE(task.value(QStringLiteral("ID")), QVariant(QString(QStringLiteral("t1"))));
    QVERIFY(task.contains(QStringLiteral("START")));
    // A start of "0" seconds is read as no date: the key is present but holds an invalid
    // QDateTime.
    QVERIFY(!task.value(QStringLiteral("START")).toDateTime().isValid());
    // Non-zero seconds become a UTC date-time: 600 is ten minutes after the epoch.
    QCOMPARE(task.value(QStringLiteral("DUE")).toDateTime(), QDateTime::fromSecsSinceEpoch(600, Qt::UTC));
    QCOMPARE(task.value(QStringLiteral("DUE")).toDateTime().timeSpec(), Qt::UTC);
    QCOMPARE(task.value(QStringLiteral("FOLDER")), QVariant(1));
    // In the list form the exact text "NULL" becomes a null QString.
    QCOMPARE(task.value(QStringLiteral("MEMO")), QVariant(QString()));

    QCOMPARE(list.at(2).toMap().value(QStringLiteral("TYPE")), QVariant(QString(QStringLiteral("project"))));
    QCOMPARE(list.at(2).toMap().value(QStringLiteral("FOLDER")), QVariant(0));
    // "NaMe" is upper-cased like any other tag.
    QCOMPARE(list.at(3).toMap().value(QStringLiteral("NAME")), QVariant(QString(QStringLiteral("@office"))));

    // Taking the list gives the same objects and leaves their fields behind.
    QCOMPARE(reader.elementFields(5).size(), 2);
    QCOMPARE(reader.takeObjectListPayload(), list);
    QVERIFY(reader.elementFields(5).isEmpty());
    // The element's name is still readable after its fields were taken.
    QCOMPARE(reader.elementName(5), QStringLiteral("context"));
}

void TestApiAnswerReader::objectListConversions_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("start seconds") << "start"
                                   << "1425196800" << QVariant(QDateTime(QDate(2015, 3, 1), QTime(8, 0), Qt::UTC));
    // Empty or non-numeric date texts give a null QDateTime, and a non-numeric folder gives 0, so
    // one bad field never fails the whole object.
    QTest::newRow("due empty") << "due"
                               << "" << QVariant(QDateTime());
    QTest::newRow("due not a number") << "due"
                                      << "soon" << QVariant(QDateTime());
    QTest::newRow("folder not a number") << "folder"
                                         << "yes" << QVariant(0);
    // Only the exact, upper-case text "NULL" is turned into an empty string.
    QTest::newRow("NULL only when exact")
        << QStringLiteral("memo") << QStringLiteral("NULLABLE") << QVariant(QString(QStringLiteral("NULLABLE")));
    QTest::newRow("lower-case null kept")
        << QStringLiteral("memo") << QStringLiteral("null") << QVariant(QString(QStringLiteral("null")));
}

void TestApiAnswerReader::objectListConversions()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(QVariant, value);

    // readObject() is static and takes the object type and the tag/text pairs directly, so each
    // conversion is checked without any XML. The key looked up is the tag in upper case.
    const QVariantMap object = ApiAnswerReader::readObject(QStringLiteral("task"), {{tag, text}});
    QCOMPARE(object.value(tag.toUpper()), value);
}

void TestApiAnswerReader::blankTextsAreKept_data()
{
    QTest::addColumn<QString>("memo");
    QTest::newRow("one blank") << " ";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("line breaks") << "\n\n";
    QTest::newRow("blanks, tabs and line breaks") << " \t\n  \n";
}

void TestApiAnswerReader::blankTextsAreKept()
{
    QFETCH(QString, memo);
    // Laid out with line breaks and indentation between the elements, as a
    // server may send it: that layout is no field's text.
    const QByteArray answer = "<r>\n  <s>0</s>\n  <time>5</time>\n  <revision>9</revision>\n"
                              "  <task>\n    <id>t1</id>\n    <memo>"
        + memo.toUtf8() + "</memo>\n    <name>n</name>\n  </task>\n</r>\n";
    // The list form must drop the layout blanks between elements while keeping a field whose whole
    // text is blanks.
    ApiAnswerReader reader;
    QVERIFY(reader.read(answer));
    const QVariantList list = reader.objectListPayload();
    QCOMPARE(list.size(), 2);
    const QVariantMap task = list.at(1).toMap();
    QCOMPARE(task.value(QStringLiteral("MEMO")), QVariant(memo));
    QCOMPARE(task.value(QStringLiteral("ID")), QVariant(QString(QStringLiteral("t1"))));
    QCOMPARE(task.value(QStringLiteral("NAME")), QVariant(QString(QStringLiteral("n"))));

    // The single-object form must keep the blank text as well.
    ApiAnswerReader single;
    QVERIFY(single.read("<r><s>0</s><time>5</time><task><id>t1</id><memo>" + memo.toUtf8() + "</memo></task></r>"));
    QCOMPARE(single.objectPayload().value(QStringLiteral("MEMO")), QVariant(memo));
}

QTEST_GUILESS_MAIN(TestApiAnswerReader)
#include "tst_apianswerreader.moc"
