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
            QList<QVariantMap *> records;
            for (const auto &record : m_records)
                records.append(record.get());
            return records;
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

private slots:
    void namesBeginningWithTheTextFirst();
    void memoMatchesOnlyInTheGlobalSearch();
    void fourBlocksWithEmptySearch();
    void exclusionSwitches();
    void pseudoEntriesFoundByTheirShownNames();
    void searchStringSignal();
};

void TestSearchSortFilterModel::namesBeginningWithTheTextFirst()
{
    Fixture fixture({context("Xab"), context("abd"), context("Abc"), context("none")}, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString("ab");
    QCOMPARE(shownNames(fixture.model), QStringList({"Abc", "abd", "Xab"}));
}

void TestSearchSortFilterModel::memoMatchesOnlyInTheGlobalSearch()
{
    const QList<QVariantMap> records{task("Shopping", 0, "buy milk"), task("Milk the cow")};
    Fixture global(records, false);
    global.model.setSearchString("milk");
    QCOMPARE(shownNames(global.model), QStringList({"Milk the cow", "Shopping"}));

    Fixture names(records, true);
    names.model.setSearchString("milk");
    QCOMPARE(shownNames(names.model), QStringList({"Milk the cow"}));
}

void TestSearchSortFilterModel::fourBlocksWithEmptySearch()
{
    // The built-in projects' pseudo entries carry neither CONTEXT nor PERIOD: they rank as contexts.
    Fixture fixture({task("Task done", 2), task("Task"), context("Office"), project("Project done", 2),
                     project("Project"), project("Folder", 0, true), context("Zelvo Box")},
                    true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(fixture.model),
             QStringList({"Folder", "Project", "Project done", "Office", "Zelvo Box", "Task", "Task done"}));
}

void TestSearchSortFilterModel::exclusionSwitches()
{
    QVariantMap createdNow = project("Created now done", 2);
    createdNow.remove(RecordKey::Context);
    const QList<QVariantMap> records{task("Task done", 2), task("Task"), project("Project done", 2),
                                     project("Folder done", 2, true), createdNow};
    Fixture shown(records, false);
    QCOMPARE(shown.model.rowCount(), 5);

    Fixture hidden(records, false, true, true);
    QCOMPARE(shownNames(hidden.model), QStringList({"Task"}));

    Fixture tasksOnly(records, false, true, false);
    QCOMPARE(shownNames(tasksOnly.model), QStringList({"Folder done", "Created now done", "Project done", "Task"}));
}

void TestSearchSortFilterModel::pseudoEntriesFoundByTheirShownNames()
{
    RussianNames russian;
    QCoreApplication::installTranslator(&russian);
    Fixture fixture({project("Papers", 0, true), {{RecordKey::Id, QString()}, {RecordKey::Name, "No folder"},
                                                  {RecordKey::Folder, true}}},
                    true);
    fixture.model.setSearchString(QString::fromUtf8("папк"));
    QCOMPARE(shownNames(fixture.model), QStringList({"No folder"}));
    fixture.model.setSearchString("Pap");
    QCOMPARE(shownNames(fixture.model), QStringList({"Papers"}));
    QCoreApplication::removeTranslator(&russian);
}

void TestSearchSortFilterModel::searchStringSignal()
{
    Fixture fixture({context("One"), context("Two")}, true);
    QSignalSpy spy(&fixture.model, &SearchSortFilterModel::searchStringChanged);
    fixture.model.setSearchString("o");
    fixture.model.setSearchString("o");
    QCOMPARE(spy.size(), 1);
    QCOMPARE(fixture.model.property("searchString").toString(), QString("o"));
    QCOMPARE(fixture.model.rowCount(), 2);
    fixture.model.setProperty("searchString", "tw");
    QCOMPARE(shownNames(fixture.model), QStringList({"Two"}));
    QCOMPARE(spy.size(), 2);
}

QTEST_GUILESS_MAIN(TestSearchSortFilterModel)
#include "tst_searchsortfiltermodel.moc"
