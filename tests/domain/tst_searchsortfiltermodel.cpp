#include "listmodel.h"
#include "modelhelpers.h"
#include "objectrecord.h"
#include "searchsortfiltermodel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

QVariantMap context(const QString &name)
{
    return {{RecordKey::Id, name}, {RecordKey::Name, name}};
}

QVariantMap project(const QString &name, int state = 0, bool folder = false)
{
    return {{RecordKey::Id, name}, {RecordKey::Name, name}, {RecordKey::Context, QString()},
            {RecordKey::State, state}, {RecordKey::Folder, folder}};
}

QVariantMap task(const QString &name, int state = 0, const QString &memo = QString())
{
    return {{RecordKey::Id, name}, {RecordKey::Name, name}, {RecordKey::Period, QString()},
            {RecordKey::State, state}, {RecordKey::Memo, memo}};
}

// Records owned by the test under a search model.
class Fixture
{
public:
    Fixture(const QList<QVariantMap> &records, bool namesOnly, bool excludeTasks = false, bool excludeProjects = false)
        : model(nullptr, namesOnly)
    {
        for (const QVariantMap &record : records)
            m_records.append(std::make_shared<QVariantMap>(record));
        model.setExcludeCompletedTasks(excludeTasks);
        model.setExcludeCompletedProjects(excludeProjects);
        source = std::make_unique<ListModel>([this] {
            QList<QVariantMap *> items;
            for (const auto &record : m_records)
                items.append(record.get());
            return items;
        });
        model.setSourceModel(source.get());
    }

    SearchSortFilterModel model;
    std::unique_ptr<ListModel> source;

private:
    QList<std::shared_ptr<QVariantMap>> m_records;
};

// Stands in for a Russian translation of the pseudo entries' names.
class RussianNames : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(sourceText, "No folder") == 0)
            return QString::fromUtf8("Без папки");
        return QString();
    }
};

} // namespace

class TestSearchSortFilterModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesBeginningWithTheTextFirst();
    void memoMatchesOnlyInTheGlobalSearch();
    void fourBlocksWithEmptySearch();
    void exclusionSwitches();
    void pseudoEntriesFoundByTheirShownNames();
    void searchStringSignal();
};

void TestSearchSortFilterModel::namesBeginningWithTheTextFirst()
{
    Fixture fixture({context(QStringLiteral("Xab")), context(QStringLiteral("abd")), context(QStringLiteral("Abc")), context(QStringLiteral("none"))}, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(QStringLiteral("ab"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("Abc"), QStringLiteral("abd"), QStringLiteral("Xab")}));
}

void TestSearchSortFilterModel::memoMatchesOnlyInTheGlobalSearch()
{
    const QList<QVariantMap> records{task(QStringLiteral("Shopping"), 0, QStringLiteral("buy milk")), task(QStringLiteral("Milk the cow"))};
    Fixture global(records, false);
    global.model.setSearchString(QStringLiteral("milk"));
    QCOMPARE(shownNames(global.model), QStringList({QStringLiteral("Milk the cow"), QStringLiteral("Shopping")}));

    Fixture names(records, true);
    names.model.setSearchString(QStringLiteral("milk"));
    QCOMPARE(shownNames(names.model), QStringList({QStringLiteral("Milk the cow")}));
}

void TestSearchSortFilterModel::fourBlocksWithEmptySearch()
{
    // The built-in projects' pseudo entries carry neither CONTEXT nor PERIOD: they rank as contexts.
    Fixture fixture({task(QStringLiteral("Task done"), 2), task(QStringLiteral("Task")), context(QStringLiteral("Office")), project(QStringLiteral("Project done"), 2),
                     project(QStringLiteral("Project")), project(QStringLiteral("Folder"), 0, true), context(QStringLiteral("Zelvo Box"))},
                    true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(fixture.model),
             QStringList({QStringLiteral("Folder"), QStringLiteral("Project"), QStringLiteral("Project done"), QStringLiteral("Office"), QStringLiteral("Zelvo Box"), QStringLiteral("Task"), QStringLiteral("Task done")}));
}

void TestSearchSortFilterModel::exclusionSwitches()
{
    QVariantMap createdNow = project(QStringLiteral("Created now done"), 2);
    createdNow.remove(RecordKey::Context);
    const QList<QVariantMap> records{task(QStringLiteral("Task done"), 2), task(QStringLiteral("Task")), project(QStringLiteral("Project done"), 2),
                                     project(QStringLiteral("Folder done"), 2, true), createdNow};
    Fixture shown(records, false);
    QCOMPARE(shown.model.rowCount(), 5);

    Fixture hidden(records, false, true, true);
    QCOMPARE(shownNames(hidden.model), QStringList({QStringLiteral("Task")}));

    Fixture tasksOnly(records, false, true, false);
    QCOMPARE(shownNames(tasksOnly.model), QStringList({QStringLiteral("Folder done"), QStringLiteral("Created now done"), QStringLiteral("Project done"), QStringLiteral("Task")}));
}

void TestSearchSortFilterModel::pseudoEntriesFoundByTheirShownNames()
{
    RussianNames russian;
    QCoreApplication::installTranslator(&russian);
    Fixture fixture({project(QStringLiteral("Papers"), 0, true), {{RecordKey::Id, QString()}, {RecordKey::Name, QStringLiteral("No folder")},
                                                  {RecordKey::Folder, true}}},
                    true);
    fixture.model.setSearchString(QString::fromUtf8("папк"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("No folder")}));
    fixture.model.setSearchString(QStringLiteral("Pap"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("Papers")}));
    QCoreApplication::removeTranslator(&russian);
}

void TestSearchSortFilterModel::searchStringSignal()
{
    Fixture fixture({context(QStringLiteral("One")), context(QStringLiteral("Two"))}, true);
    QSignalSpy spy(&fixture.model, &SearchSortFilterModel::searchStringChanged);
    fixture.model.setSearchString(QStringLiteral("o"));
    fixture.model.setSearchString(QStringLiteral("o"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(fixture.model.property("searchString").toString(), QStringLiteral("o"));
    QCOMPARE(fixture.model.rowCount(), 2);
    fixture.model.setProperty("searchString", QStringLiteral("tw"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("Two")}));
    QCOMPARE(spy.size(), 2);
}

QTEST_GUILESS_MAIN(TestSearchSortFilterModel)
#include "tst_searchsortfiltermodel.moc"
