/*
 * Checks that an ObjectLabel shows the text for an object type and ID: the stored name of a
 * folder, project or context, the fixed names of the two built-in projects, and a placeholder or
 * nothing when the ID is empty or does not fit the type. Each row starts from a fresh store
 * fixture made in init, and cleanup unsets the built-in IDs again. A second test renames a record,
 * then reloads the database, and expects the label to follow with its line breaks flattened.
 */
#include "objectlabel.h"

#include "../domain/storefixture.h"
#include "predefineddatahelper.h"

#include <QSignalSpy>
#include <QtTest>

// GIVEN a store with the folder Home, the project Beds and the context
// Errands, and the built-in projects known by their IDs, WHEN a field names
// one of them, THEN it shows the name on one line and follows renames.
class TestObjectLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void names_data();
    void names();
    void followsTheStore_data();
    void followsTheStore();

private:
    std::unique_ptr<StoreFixture> m_fixture;
    QHash<QString, QString> m_ids;
};

void TestObjectLabel::initTestCase()
{
    // Test mode points the standard paths at test locations, so the fixture's store stays apart
    // from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestObjectLabel::init()
{
    // This runs before every row, so each row sees a store holding just these three records and
    // the IDs they got.
    StoreFixture::renew(m_fixture);
    m_ids.clear();
    m_ids.insert(QStringLiteral("Home"), StoreFixture::createFolder(QStringLiteral("Home")));
    m_ids.insert(QStringLiteral("Beds"), StoreFixture::createProject(QStringLiteral("Beds")));
    m_ids.insert(QStringLiteral("Errands"), StoreFixture::createContext(QStringLiteral("Errands")));
    // The built-in projects are not created in the store; their fixed IDs are handed to the helper
    // below.
    m_ids.insert(QStringLiteral("inbox"), QStringLiteral("ZB1"));
    m_ids.insert(QStringLiteral("one step"), QStringLiteral("OSA1"));
    PredefinedDataHelper::instance()->setZelvoBoxId(QStringLiteral("ZB1"));
    PredefinedDataHelper::instance()->setOneStepActionsId(QStringLiteral("OSA1"));
}

void TestObjectLabel::cleanup()
{
    // The helper is reached through instance(), so without this the IDs set in init would stay set
    // after the test.
    PredefinedDataHelper::instance()->unsetZelvoBoxId();
    PredefinedDataHelper::instance()->unsetOneStepActionsId();
}

void TestObjectLabel::names_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");

    // An empty ID gives different results by type: a project shows nothing, while a folder or
    // context shows a placeholder.
    QTest::newRow("no project") << "PROJECT"
                                << ""
                                << "";
    QTest::newRow("no folder") << "FOLDER"
                               << ""
                               << "No folder";
    QTest::newRow("no context") << "CONTEXT"
                                << ""
                                << "No context";
    QTest::newRow("the inbox") << "PROJECT"
                               << "inbox"
                               << "Zelvo Box";
    QTest::newRow("one step actions") << "PROJECT"
                                      << "one step"
                                      << "One Step Actions";
    QTest::newRow("a project") << "PROJECT"
                               << "Beds"
                               << "Beds";
    QTest::newRow("a folder") << "FOLDER"
                              << "Home"
                              << "Home";
    QTest::newRow("a context") << "CONTEXT"
                               << "Errands"
                               << "Errands";
    // A real context's ID asked for as a project yields an empty text, so the lookup depends on
    // the type.
    QTest::newRow("a context looked up as a project") << "PROJECT"
                                                      << "Errands"
                                                      << "";
    QTest::newRow("an unknown ID") << "PROJECT"
                                   << "missing"
                                   << "";
}

void TestObjectLabel::names()
{
    QFETCH(QString, type);
    QFETCH(QString, object);
    QFETCH(QString, text);

    ObjectLabel label;
    label.setObjectType(type);
    // Names missing from the table fall back to themselves, so an empty ID stays empty and
    // "missing" is an ID the store lacks.
    label.setObjectId(m_ids.value(object, object));
    QCOMPARE(label.text(), text);
}

void TestObjectLabel::followsTheStore_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("object");

    QTest::newRow("a project") << "PROJECT"
                               << "Beds";
    QTest::newRow("a context") << "CONTEXT"
                               << "Errands";
}

void TestObjectLabel::followsTheStore()
{
    QFETCH(QString, type);
    QFETCH(QString, object);

    ObjectLabel label;
    label.setObjectType(type);
    label.setObjectId(m_ids.value(object));
    QSignalSpy changed(&label, &ObjectLabel::textChanged);
    // The line feed and the carriage return each become one space: "Vegetable\nbeds\rand pots"
    // shows as "Vegetable beds and pots".
    const QVariantMap renamed{{RecordKey::Name, QStringLiteral("Vegetable\nbeds\rand pots")}};
    QVERIFY(type == QLatin1String("CONTEXT") ? StoreFixture::updateContext(m_ids.value(object), renamed)
                                             : StoreFixture::updateProject(m_ids.value(object), renamed));
    // At least one signal, not exactly one, is required after the rename.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(label.text(), QStringLiteral("Vegetable beds and pots"));

    changed.clear();
    // After a reload the label must announce a change again and still read the flattened name.
    StoreFixture::store()->reloadDatabase();
    QVERIFY(changed.count() >= 1);
    QCOMPARE(label.text(), QStringLiteral("Vegetable beds and pots"));
}

QTEST_GUILESS_MAIN(TestObjectLabel)
#include "tst_objectlabel.moc"
