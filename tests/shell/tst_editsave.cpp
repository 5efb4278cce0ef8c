/*
 * These tests cover EditSave's form checks and the change maps it builds for saving. The static
 * functions (assign, assignName, editableName, taskError, projectError, changeOf) get script
 * values built by a QJSEngine, just as a screen would hand them over. folderError and contextError
 * are called on an instance built over the fixture's store, which init renews before each test.
 * Each change map starts from the record's ID and gains an upper-case field only when the form's
 * value differs from the stored one.
 */
#include "../domain/storefixture.h"
#include "editsave.h"

#include <QJSEngine>
#include <QTest>

#include <memory>

// The edit forms' checks and the change a save hands the update queue.
class TestEditSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void assignCarriesOnlyChangedFields_data();
    void assignCarriesOnlyChangedFields();
    void assignNameKeepsALongStoredName_data();
    void assignNameKeepsALongStoredName();
    void taskChecks_data();
    void taskChecks();
    void parentChecks_data();
    void parentChecks();
    void changeOfAForm_data();
    void changeOfAForm();

private:
    // Rebuilt by init before every test through StoreFixture::renew, so each parent check sees
    // only the trees it creates.
    std::unique_ptr<StoreFixture> m_fixture;
    // Used by form() and changeOfAForm. The assign tests build their own engine instead.
    QJSEngine m_engine;
};

namespace {

// A form's fields as its document hands them over.
QJSValue form(QJSEngine &engine, const QVariantMap &values)
{
    // The map becomes a script object with one property per key, which is the shape the check
    // functions read.
    return engine.toScriptValue(values);
}

QDateTime wallClock(int day, int hours)
{
    // A UTC time at a whole hour on a day of one fixed month, so rows differ only by day and hour.
    // For example, wallClock(20, 9) is one hour before wallClock(20, 10).
    return QDateTime(QDate(2026, 12, day), QTime(hours, 0), Qt::UTC);
}

} // namespace

void TestEditSave::init()
{
    StoreFixture::renew(m_fixture);
}

void TestEditSave::assignCarriesOnlyChangedFields_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changed");

    // Both sides as the screens hold them, written in JavaScript.
    QTest::newRow("the same text") << QStringLiteral("'Home'") << QStringLiteral("'Home'") << false;
    // Expected results show the rules: undefined, null and '' all mean no text, so swapping one
    // for another is no change.
    QTest::newRow("another text") << QStringLiteral("'Home'") << QStringLiteral("'Work'") << true;
    QTest::newRow("no text and an empty one") << QStringLiteral("undefined") << QStringLiteral("''") << false;
    QTest::newRow("an empty text and null") << QStringLiteral("''") << QStringLiteral("null") << false;
    // Clearing a stored text is a change.
    QTest::newRow("a text taken away") << QStringLiteral("'Home'") << QStringLiteral("''") << true;
    // Dates compare by the time they hold, not by object identity.
    QTest::newRow("the same date, another object") << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))")
                                                   << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))") << false;
    QTest::newRow("another date") << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))")
                                  << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 10))") << true;
    QTest::newRow("a date taken away") << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))")
                                       << QStringLiteral("undefined") << true;
    // An invalid date counts the same as no date.
    QTest::newRow("no date and an invalid one")
        << QStringLiteral("undefined") << QStringLiteral("new Date(NaN)") << false;
    QTest::newRow("the same state") << QStringLiteral("2") << QStringLiteral("2") << false;
    QTest::newRow("another state") << QStringLiteral("2") << QStringLiteral("0") << true;
    // The number 2 and the text '2' differ, so types count in the comparison.
    QTest::newRow("a state and its text") << QStringLiteral("2") << QStringLiteral("'2'") << true;
}

void TestEditSave::assignCarriesOnlyChangedFields()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, changed);

    // GIVEN the record shown and the value the form holds
    QJSEngine engine;
    // The stored snippet is pasted in as written, for example ({ ID: 't', FIELD: 'Home' }).
    const QJSValue record = engine.evaluate(QStringLiteral("({ ID: 't', FIELD: %1 })").arg(stored));
    // The parentheses make an object or date literal evaluate as an expression rather than as a
    // block.
    const QJSValue value = engine.evaluate(QStringLiteral("(%1)").arg(typed));
    // The change is seeded with the ID only, so any further key comes from assign.
    QVariantMap change{{QStringLiteral("ID"), QStringLiteral("t")}};

    // WHEN the field is assigned
    EditSave::assign(change, record, QStringLiteral("FIELD"), value);

    // THEN the change carries it only when it differs, as the form holds it
    QCOMPARE(change.contains(QStringLiteral("FIELD")), changed);
    // A carried value is the form's value as a variant, not the stored one.
    if (changed)
        QCOMPARE(change.value(QStringLiteral("FIELD")), value.toVariant());
}

void TestEditSave::assignNameKeepsALongStoredName_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");

    // NameLength copies of 'n' followed by 'tail', which is longer than the editor is given.
    const QString longName = QString(EditSave::NameLength, QLatin1Char('n')) + QStringLiteral("tail");
    // Saving the cut name untouched must add no NAME, so the stored tail survives. An invalid
    // QVariant stands for no key.
    QTest::newRow("a long name saved as the editor got it")
        << longName << longName.left(EditSave::NameLength) << QVariant();
    QTest::newRow("a long name edited") << longName << QStringLiteral("Short") << QVariant(QStringLiteral("Short"));
    // Blanks around an unchanged name are trimmed before comparing, so there is no change.
    QTest::newRow("blanks typed around the same name")
        << QStringLiteral("Call Anna") << QStringLiteral("  Call Anna ") << QVariant();
    QTest::newRow("a new name is trimmed")
        << QStringLiteral("Call Anna") << QStringLiteral(" Call Bob ") << QVariant(QStringLiteral("Call Bob"));
}

void TestEditSave::assignNameKeepsALongStoredName()
{
    QFETCH(QString, storedName);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);

    QJSEngine engine;
    QJSValue record = engine.newObject();
    record.setProperty(QStringLiteral("NAME"), storedName);
    QVariantMap change;

    // The editor is given the cut name; the user types over it or not.
    QCOMPARE(EditSave::editableName(storedName), storedName.left(EditSave::NameLength));
    // The rows require that the cut name, typed back unchanged, counts as unchanged even though it
    // differs from the full stored name.
    EditSave::assignName(change, record, typed);

    // value() gives an invalid QVariant when NAME is absent, which matches the rows that expect
    // nothing saved.
    QCOMPARE(change.value(QStringLiteral("NAME")), expected);
}

void TestEditSave::taskChecks_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("error");

    const QString noName = QStringLiteral("Please input task name.");
    const QString order = QStringLiteral("Due Date can't be earlier than Start Date. Please correct the dates.");
    QTest::newRow("a name and no dates") << QVariantMap{{QStringLiteral("name"), QStringLiteral("Pay")}} << QString();
    QTest::newRow("no name") << QVariantMap{{QStringLiteral("name"), QString()}} << noName;
    // Blanks and newlines alone count as no name.
    QTest::newRow("a name of blanks") << QVariantMap{{QStringLiteral("name"), QStringLiteral(" \n ")}} << noName;
    // With no name and dates in the wrong order, only the name error is returned, so the name is
    // checked first.
    QTest::newRow("no name comes before the dates") << QVariantMap{{QStringLiteral("name"), QString()},
                                                                   {QStringLiteral("start"), wallClock(21, 9)},
                                                                   {QStringLiteral("due"), wallClock(20, 9)}}
                                                    << noName;
    QTest::newRow("the start after the due") << QVariantMap{{QStringLiteral("name"), QStringLiteral("Pay")},
                                                            {QStringLiteral("start"), wallClock(20, 10)},
                                                            {QStringLiteral("due"), wallClock(20, 9)}}
                                             << order;
    // A start equal to the due date passes. Only a start later than the due date fails.
    QTest::newRow("the start at the due") << QVariantMap{{QStringLiteral("name"), QStringLiteral("Pay")},
                                                         {QStringLiteral("start"), wallClock(20, 9)},
                                                         {QStringLiteral("due"), wallClock(20, 9)}}
                                          << QString();
    // Without a due date the order check is skipped.
    QTest::newRow("only a start") << QVariantMap{{QStringLiteral("name"), QStringLiteral("Pay")},
                                                 {QStringLiteral("start"), wallClock(21, 9)}}
                                  << QString();
}

void TestEditSave::taskChecks()
{
    QFETCH(QVariantMap, values);
    QFETCH(QString, error);

    QCOMPARE(EditSave::taskError(form(m_engine, values)), error);

    // A project's form is checked the same way.
    QString projectError = error;
    // The project messages differ only in the word before "name". An empty error stays empty,
    // since replace finds nothing.
    projectError.replace(QStringLiteral("task name"), QStringLiteral("project name"));
    QCOMPARE(EditSave::projectError(form(m_engine, values)), projectError);
}

void TestEditSave::parentChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("refused");

    // Folders Home > Kitchen > Shelf, contexts Errands > Shops, each tree apart.
    QTest::newRow("a folder into its own subfolder")
        << QStringLiteral("folder") << QStringLiteral("Home") << QStringLiteral("Shelf") << true;
    // An object moved into itself counts as moving into its own subtree.
    QTest::newRow("a folder into itself")
        << QStringLiteral("folder") << QStringLiteral("Kitchen") << QStringLiteral("Kitchen") << true;
    QTest::newRow("a folder into its parent")
        << QStringLiteral("folder") << QStringLiteral("Shelf") << QStringLiteral("Home") << false;
    // An empty parent id puts the object at the root, which is never inside a subtree.
    QTest::newRow("a folder to the root") << QStringLiteral("folder") << QStringLiteral("Home") << QString() << false;
    QTest::newRow("a context into its subcontext")
        << QStringLiteral("context") << QStringLiteral("Errands") << QStringLiteral("Shops") << true;
    // Garden is a separate root context, so moving Shops under it leaves no cycle.
    QTest::newRow("a context beside") << QStringLiteral("context") << QStringLiteral("Shops")
                                      << QStringLiteral("Garden") << false;
}

void TestEditSave::parentChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, moved);
    QFETCH(QString, parent);
    QFETCH(bool, refused);

    // GIVEN the trees in the store
    QHash<QString, QString> ids;
    // Each create returns the new object's id, and a parent id passed as the second argument nests
    // it.
    ids.insert(QStringLiteral("Home"), StoreFixture::createFolder(QStringLiteral("Home")));
    ids.insert(QStringLiteral("Kitchen"),
               StoreFixture::createFolder(QStringLiteral("Kitchen"), ids.value(QStringLiteral("Home"))));
    ids.insert(QStringLiteral("Shelf"),
               StoreFixture::createFolder(QStringLiteral("Shelf"), ids.value(QStringLiteral("Kitchen"))));
    ids.insert(QStringLiteral("Errands"), StoreFixture::createContext(QStringLiteral("Errands")));
    ids.insert(QStringLiteral("Shops"),
               StoreFixture::createContext(QStringLiteral("Shops"), ids.value(QStringLiteral("Errands"))));
    ids.insert(QStringLiteral("Garden"), StoreFixture::createContext(QStringLiteral("Garden")));
    // Every object must have been created, or rows would compare empty ids with the empty root
    // parent.
    for (const QString &id : qAsConst(ids))
        QVERIFY(!id.isEmpty());

    // WHEN the form moves one object under another
    const EditSave checks(nullptr, StoreFixture::store());
    // The record carries only the ID, which is enough to name the object being moved.
    const QVariantMap record{{QStringLiteral("ID"), ids.value(moved)}};
    const QString parentId = ids.value(parent);
    const bool folder = kind == QLatin1String("folder");
    const QJSValue fields = form(m_engine,
                                 {{QStringLiteral("name"), moved},
                                  {QStringLiteral("record"), record},
                                  {QStringLiteral("parent"), parentId}});
    // The row's kind decides which tree is searched.
    const QString error = folder ? checks.folderError(fields) : checks.contextError(fields);

    // THEN only a place in its own subtree is refused
    QCOMPARE(!error.isEmpty(), refused);
}

// The forms of the four kinds as their documents hand them over, each
// showing a stored record unchanged until a row of the table types into it.
static const char *const taskForm = R"(({
    record: { ID: "T1", NAME: "Pay rent", MEMO: "by card", PARENT: "P1", CONTEXT: "",
              START: new Date(Date.UTC(2026, 11, 20, 9)), PERIOD: "" },
    name: "Pay rent", memo: "by card", parent: "P1", context: "",
    start: new Date(Date.UTC(2026, 11, 20, 9)), due: undefined, period: ""
}))";
// A project's record also holds a numeric STATE, which the form mirrors as state.
static const char *const projectForm = R"(({
    record: { ID: "P1", NAME: "Garden", MEMO: "", PARENT: "F1", CONTEXT: "C1", STATE: 0 },
    name: "Garden", memo: "", parent: "F1", context: "C1", start: undefined, due: undefined, state: 0
}))";
// A folder's form carries no context, dates or state.
static const char *const folderForm = R"(({
    record: { ID: "F1", NAME: "Home", MEMO: "", PARENT: "F0" },
    name: "Home", memo: "", parent: "F0"
}))";
// An empty PARENT places this context at the root.
static const char *const contextForm = R"(({
    record: { ID: "C1", NAME: "Errands", MEMO: "", PARENT: "" },
    name: "Errands", memo: "", parent: ""
}))";

void TestEditSave::changeOfAForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QVariantMap>("change");

    const QString id = QStringLiteral("ID");
    // Saving untouched yields a change holding only ID.
    QTest::newRow("a task saved unchanged") << QStringLiteral("task") << QString::fromUtf8(taskForm) << QVariantMap()
                                            << QVariantMap{{id, QStringLiteral("T1")}};
    // The name changes and is carried trimmed. The memo trims back to its stored text, so it is
    // left out.
    QTest::newRow("a task's name and memo with blanks around")
        << QStringLiteral("task") << QString::fromUtf8(taskForm)
        << QVariantMap{{QStringLiteral("name"), QStringLiteral(" Pay the rent ")},
                       {QStringLiteral("memo"), QStringLiteral(" by card\n")}}
        << QVariantMap{{id, QStringLiteral("T1")}, {QStringLiteral("NAME"), QStringLiteral("Pay the rent")}};
    // NUL characters are removed, and CR LF and a lone CR both become LF, while tabs stay. So
    // "by\tcard\r\n\rcash" gives "by\tcard\n\ncash".
    QTest::newRow("a pasted name with a NUL and a memo with CR LF and tabs")
        << QStringLiteral("task") << QString::fromUtf8(taskForm)
        << QVariantMap{{QStringLiteral("name"),
                        QString(QStringLiteral("nul[") + QChar(0) + QStringLiteral("inside\r\nand end"))},
                       {QStringLiteral("memo"), QStringLiteral("by\tcard\r\n\rcash")}}
        << QVariantMap{{id, QStringLiteral("T1")},
                       {QStringLiteral("NAME"), QStringLiteral("nul[inside\nand end")},
                       {QStringLiteral("MEMO"), QStringLiteral("by\tcard\n\ncash")}};
    // A cleared start is carried as an invalid QVariant. Keys in the change are the record's
    // upper-case names, for example period becomes PERIOD.
    QTest::newRow("a task's start taken away, a due and a rule given")
        << QStringLiteral("task") << QString::fromUtf8(taskForm)
        << QVariantMap{{QStringLiteral("start"), QVariant()},
                       {QStringLiteral("due"), wallClock(21, 18)},
                       {QStringLiteral("period"), QStringLiteral("w;1;1,3")}}
        << QVariantMap{{id, QStringLiteral("T1")},
                       {QStringLiteral("START"), QVariant()},
                       {QStringLiteral("DUE"), wallClock(21, 18)},
                       {QStringLiteral("PERIOD"), QStringLiteral("w;1;1,3")}};
    QTest::newRow("a task moved to another project and context")
        << QStringLiteral("task") << QString::fromUtf8(taskForm)
        << QVariantMap{{QStringLiteral("parent"), QStringLiteral("P2")},
                       {QStringLiteral("context"), QStringLiteral("C2")}}
        << QVariantMap{{id, QStringLiteral("T1")},
                       {QStringLiteral("PARENT"), QStringLiteral("P2")},
                       {QStringLiteral("CONTEXT"), QStringLiteral("C2")}};
    // State compares as a number, so 0 to 2 is a change. The empty context differs from C1.
    QTest::newRow("a project finished, out of its context")
        << QStringLiteral("project") << QString::fromUtf8(projectForm)
        << QVariantMap{{QStringLiteral("state"), 2}, {QStringLiteral("context"), QString()}}
        << QVariantMap{{id, QStringLiteral("P1")},
                       {QStringLiteral("CONTEXT"), QString()},
                       {QStringLiteral("STATE"), 2}};
    // A folder moved to the root is carried with an empty PARENT.
    QTest::newRow("a folder moved to the root")
        << QStringLiteral("folder") << QString::fromUtf8(folderForm)
        << QVariantMap{{QStringLiteral("parent"), QString()}}
        << QVariantMap{{id, QStringLiteral("F1")}, {QStringLiteral("PARENT"), QString()}};
    // The memo is carried trimmed: "  shops " becomes "shops".
    QTest::newRow("a context given a memo")
        << QStringLiteral("context") << QString::fromUtf8(contextForm)
        << QVariantMap{{QStringLiteral("memo"), QStringLiteral("  shops ")}}
        << QVariantMap{{id, QStringLiteral("C1")}, {QStringLiteral("MEMO"), QStringLiteral("shops")}};
}

void TestEditSave::changeOfAForm()
{
    QFETCH(QString, kind);
    QFETCH(QString, document);
    QFETCH(QVariantMap, typed);
    QFETCH(QVariantMap, change);

    // GIVEN a form showing a stored record
    QJSValue form = m_engine.evaluate(document);
    // If evaluation fails, the message shows the script's error text.
    QVERIFY2(form.isObject(), qPrintable(form.toString()));

    // WHEN the user types into it and saves
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        // Each typed key must already be a form property, so a misspelt row cannot add a field
        // that changeOf would never read.
        QVERIFY(form.hasOwnProperty(it.key()));
        form.setProperty(it.key(), m_engine.toScriptValue(it.value()));
    }
    const QVariantMap made = EditSave::changeOf(kind, form);

    // THEN the change holds the ID and only what the user changed
    QCOMPARE(made, change);
}

QTEST_GUILESS_MAIN(TestEditSave)
#include "tst_editsave.moc"
