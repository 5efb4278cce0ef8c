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

private:
    std::unique_ptr<StoreFixture> m_fixture;
};

namespace {

// A form as its document publishes it: the properties the checks read.
std::unique_ptr<QObject> form(const QVariantMap &values)
{
    auto object = std::make_unique<QObject>();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object->setProperty(it.key().toLatin1().constData(), it.value());
    return object;
}

QDateTime wallClock(int day, int hours)
{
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
    QTest::newRow("another text") << QStringLiteral("'Home'") << QStringLiteral("'Work'") << true;
    QTest::newRow("no text and an empty one") << QStringLiteral("undefined") << QStringLiteral("''") << false;
    QTest::newRow("an empty text and null") << QStringLiteral("''") << QStringLiteral("null") << false;
    QTest::newRow("a text taken away") << QStringLiteral("'Home'") << QStringLiteral("''") << true;
    QTest::newRow("the same date, another object") << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))")
                                                   << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))") << false;
    QTest::newRow("another date") << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))")
                                  << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 10))") << true;
    QTest::newRow("a date taken away") << QStringLiteral("new Date(Date.UTC(2026, 11, 20, 9))")
                                       << QStringLiteral("undefined") << true;
    QTest::newRow("no date and an invalid one") << QStringLiteral("undefined") << QStringLiteral("new Date(NaN)")
                                                << false;
    QTest::newRow("the same state") << QStringLiteral("2") << QStringLiteral("2") << false;
    QTest::newRow("another state") << QStringLiteral("2") << QStringLiteral("0") << true;
    QTest::newRow("a state and its text") << QStringLiteral("2") << QStringLiteral("'2'") << true;
}

void TestEditSave::assignCarriesOnlyChangedFields()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, changed);

    // GIVEN the record shown and the value the form holds
    QJSEngine engine;
    const QJSValue record = engine.evaluate(QStringLiteral("({ ID: 't', FIELD: %1 })").arg(stored));
    const QJSValue value = engine.evaluate(QStringLiteral("(%1)").arg(typed));
    QJSValue change = engine.evaluate(QStringLiteral("({ ID: 't' })"));

    // WHEN the field is assigned
    EditSave::assign(change, record, QStringLiteral("FIELD"), value);

    // THEN the change carries it only when it differs, as the form holds it
    QCOMPARE(change.hasOwnProperty(QStringLiteral("FIELD")), changed);
    if (changed)
        QVERIFY(change.property(QStringLiteral("FIELD")).strictlyEquals(value));
}

void TestEditSave::assignNameKeepsALongStoredName_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");

    const QString longName = QString(EditSave::NameLength, QLatin1Char('n')) + QStringLiteral("tail");
    QTest::newRow("a long name saved as the editor got it")
        << longName << longName.left(EditSave::NameLength) << QVariant();
    QTest::newRow("a long name edited") << longName << QStringLiteral("Short") << QVariant(QStringLiteral("Short"));
    QTest::newRow("blanks typed around the same name") << QStringLiteral("Call Anna")
                                                      << QStringLiteral("  Call Anna ") << QVariant();
    QTest::newRow("a new name is trimmed") << QStringLiteral("Call Anna") << QStringLiteral(" Call Bob ")
                                           << QVariant(QStringLiteral("Call Bob"));
}

void TestEditSave::assignNameKeepsALongStoredName()
{
    QFETCH(QString, storedName);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);

    QJSEngine engine;
    QJSValue record = engine.newObject();
    record.setProperty(QStringLiteral("NAME"), storedName);
    QJSValue change = engine.newObject();

    // The editor is given the cut name; the user types over it or not.
    QCOMPARE(EditSave::editableName(storedName), storedName.left(EditSave::NameLength));
    EditSave::assignName(change, record, typed);

    QCOMPARE(change.hasOwnProperty(QStringLiteral("NAME")), expected.isValid());
    if (expected.isValid())
        QCOMPARE(change.property(QStringLiteral("NAME")).toString(), expected.toString());
}

void TestEditSave::taskChecks_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("error");

    const QString noName = QStringLiteral("Please input task name.");
    const QString order = QStringLiteral("Due Date can't be earlier than Start Date. Please correct the dates.");
    QTest::newRow("a name and no dates") << QVariantMap{{QStringLiteral("taskNameText"), QStringLiteral("Pay")}}
                                         << QString();
    QTest::newRow("no name") << QVariantMap{{QStringLiteral("taskNameText"), QString()}} << noName;
    QTest::newRow("a name of blanks") << QVariantMap{{QStringLiteral("taskNameText"), QStringLiteral(" \n ")}}
                                      << noName;
    QTest::newRow("no name comes before the dates")
        << QVariantMap{{QStringLiteral("taskNameText"), QString()},
                       {QStringLiteral("startDate"), wallClock(21, 9)},
                       {QStringLiteral("dueDate"), wallClock(20, 9)}}
        << noName;
    QTest::newRow("the start after the due")
        << QVariantMap{{QStringLiteral("taskNameText"), QStringLiteral("Pay")},
                       {QStringLiteral("startDate"), wallClock(20, 10)},
                       {QStringLiteral("dueDate"), wallClock(20, 9)}}
        << order;
    QTest::newRow("the start at the due")
        << QVariantMap{{QStringLiteral("taskNameText"), QStringLiteral("Pay")},
                       {QStringLiteral("startDate"), wallClock(20, 9)},
                       {QStringLiteral("dueDate"), wallClock(20, 9)}}
        << QString();
    QTest::newRow("only a start") << QVariantMap{{QStringLiteral("taskNameText"), QStringLiteral("Pay")},
                                                 {QStringLiteral("startDate"), wallClock(21, 9)}}
                                  << QString();
}

void TestEditSave::taskChecks()
{
    QFETCH(QVariantMap, values);
    QFETCH(QString, error);

    const auto content = form(values);
    QCOMPARE(EditSave::taskError(content.get()), error);

    // A project's form is checked the same way.
    QVariantMap projectValues = values;
    projectValues.insert(QStringLiteral("projectName"), projectValues.take(QStringLiteral("taskNameText")));
    const auto project = form(projectValues);
    QString projectError = error;
    projectError.replace(QStringLiteral("task name"), QStringLiteral("project name"));
    QCOMPARE(EditSave::projectError(project.get()), projectError);
}

void TestEditSave::parentChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("refused");

    // Folders Home > Kitchen > Shelf, contexts Errands > Shops, each tree apart.
    QTest::newRow("a folder into its own subfolder") << QStringLiteral("folder") << QStringLiteral("Home")
                                                     << QStringLiteral("Shelf") << true;
    QTest::newRow("a folder into itself") << QStringLiteral("folder") << QStringLiteral("Kitchen")
                                          << QStringLiteral("Kitchen") << true;
    QTest::newRow("a folder into its parent") << QStringLiteral("folder") << QStringLiteral("Shelf")
                                              << QStringLiteral("Home") << false;
    QTest::newRow("a folder to the root") << QStringLiteral("folder") << QStringLiteral("Home") << QString() << false;
    QTest::newRow("a context into its subcontext") << QStringLiteral("context") << QStringLiteral("Errands")
                                                   << QStringLiteral("Shops") << true;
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
    ids.insert(QStringLiteral("Home"), StoreFixture::createFolder(QStringLiteral("Home")));
    ids.insert(QStringLiteral("Kitchen"), StoreFixture::createFolder(QStringLiteral("Kitchen"), ids.value(QStringLiteral("Home"))));
    ids.insert(QStringLiteral("Shelf"), StoreFixture::createFolder(QStringLiteral("Shelf"), ids.value(QStringLiteral("Kitchen"))));
    ids.insert(QStringLiteral("Errands"), StoreFixture::createContext(QStringLiteral("Errands")));
    ids.insert(QStringLiteral("Shops"), StoreFixture::createContext(QStringLiteral("Shops"), ids.value(QStringLiteral("Errands"))));
    ids.insert(QStringLiteral("Garden"), StoreFixture::createContext(QStringLiteral("Garden")));
    for (const QString &id : qAsConst(ids))
        QVERIFY(!id.isEmpty());

    // WHEN the form moves one object under another
    const EditSave checks(nullptr, StoreFixture::store());
    const QVariantMap record{{QStringLiteral("ID"), ids.value(moved)}};
    const QString parentId = ids.value(parent);
    const bool folder = kind == QLatin1String("folder");
    const auto content = form({{folder ? QStringLiteral("folderName") : QStringLiteral("contextName"), moved},
                               {folder ? QStringLiteral("editFolder") : QStringLiteral("editContext"), record},
                               {folder ? QStringLiteral("folderParent") : QStringLiteral("contextParent"), parentId}});
    const QString error = folder ? checks.folderError(content.get()) : checks.contextError(content.get());

    // THEN only a place in its own subtree is refused
    QCOMPARE(!error.isEmpty(), refused);
}

QTEST_GUILESS_MAIN(TestEditSave)
#include "tst_editsave.moc"
