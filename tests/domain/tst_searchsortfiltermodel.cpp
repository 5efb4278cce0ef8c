/*
 * Tests SearchSortFilterModel, the proxy that filters and orders a ListModel of record maps.
 * Results are checked against fixed expectations and against a fresh model built from the same
 * records, which is the reference after every typed text or edit. Fixture owns the records as
 * shared maps that ListModel reads through raw pointers, so a test can write into a record in
 * place, as the store does, and then call update(). edit() applies one step to both the fixture
 * and a plain copy that freshNames and freshIds rebuild from. RebuildCounter, QSignalSpy,
 * DelegateRows and persistent indexes check how each change is announced, so that views keep every
 * row tied to its own record.
 */
#include "delegaterows.h"
#include "keptrows.h"
#include "listmodel.h"
#include "modelhelpers.h"
#include "objectrecord.h"
#include "searchsortfiltermodel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// A record with only ID and NAME, and no STATE, CONTEXT or PERIOD; the tests treat it as a
// context.
QVariantMap context(const QString &name)
{
    return {{RecordKey::Id, name}, {RecordKey::Name, name}};
}

// An empty CONTEXT makes the record a project and folder sets FOLDER. The tests pass state 2 for
// completed projects.
QVariantMap project(const QString &name, int state = 0, bool folder = false)
{
    return {{RecordKey::Id, name},
            {RecordKey::Name, name},
            {RecordKey::Context, QString()},
            {RecordKey::State, state},
            {RecordKey::Folder, folder}};
}

// An empty PERIOD makes the record a task. The memo is searched only when the model is built with
// namesOnly false.
QVariantMap task(const QString &name, int state = 0, const QString &memo = QString())
{
    return {{RecordKey::Id, name},
            {RecordKey::Name, name},
            {RecordKey::Period, QString()},
            {RecordKey::State, state},
            {RecordKey::Memo, memo}};
}

// Records owned by the test under a search model.
class Fixture
{
public:
    // The exclusion switches are set before the source is attached, so the model's first filtering
    // already applies them. namesOnly goes to the model, whose first argument is null.
    Fixture(const QList<QVariantMap> &records, bool namesOnly, bool excludeTasks = false, bool excludeProjects = false)
        : model(nullptr, namesOnly)
    {
        for (const QVariantMap &record : records)
            m_records.append(std::make_shared<QVariantMap>(record));
        model.setExcludeCompletedTasks(excludeTasks);
        model.setExcludeCompletedProjects(excludeProjects);
        // Each call returns fresh pointers into m_records, so records added or taken since the
        // last call are reflected. The lambda captures this, so it always reads the fixture's
        // current list.
        source = std::make_unique<ListModel>([this] {
            QList<QVariantMap *> items;
            for (const auto &record : m_records)
                items.append(record.get());
            return items;
        });
        model.setSourceModel(source.get());
    }

    // The record as the store would hold it: written in place.
    QVariantMap &record(int index) { return *m_records[index]; }
    // Nothing is announced here; the tests call the source's update() after their edits.
    void add(const QVariantMap &record) { m_records.append(std::make_shared<QVariantMap>(record)); }
    // The record leaves the list's source; the caller keeps it until the list has let it go.
    std::shared_ptr<QVariantMap> take(int index) { return m_records.takeAt(index); }

    // Declared before source, so the source is destroyed first and the model never holds a source
    // that has already been destroyed.
    SearchSortFilterModel model;
    std::unique_ptr<ListModel> source;

private:
    // Each map lives on the heap, so the pointers the source hands out stay valid while the list
    // grows or shrinks.
    QList<std::shared_ptr<QVariantMap>> m_records;
};

// Stands in for a Russian translation of the pseudo entries' names.
class RussianNames : public QTranslator
{
public:
    // This translator loads no file, so isEmpty is overridden to report that it has translations.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Only this one context and text pair is translated. The empty result for everything else
        // lets QCoreApplication fall back to the source text.
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(sourceText, "No folder") == 0)
            return QString::fromUtf8("Без папки");
        return QString();
    }
};

// The NAME of each row a fresh model shows for these records and this text:
// what a model that followed every change must show too.
QStringList freshNames(const QList<QVariantMap> &records, bool namesOnly, const QString &text,
                       bool excludeTasks = false, bool excludeProjects = false)
{
    // A separate fixture with the same switches, so the only difference from the tracked model is
    // its history of changes.
    Fixture fresh(records, namesOnly, excludeTasks, excludeProjects);
    fresh.model.setSearchString(text);
    return shownNames(fresh.model);
}

// The ID of each row a model shows, top to bottom.
QStringList shownIds(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(SortModel::RecordRole).toMap().value(RecordKey::Id).toString();
    return ids;
}

// The ID of each row a fresh model of the global search (completed tasks
// hidden) shows for these records and this text.
QStringList freshIds(const QList<QVariantMap> &records, const QString &text)
{
    // namesOnly is false and completed tasks are hidden, the same setup the edit tests give their
    // tracked fixture.
    Fixture fresh(records, false, true);
    fresh.model.setSearchString(text);
    return shownIds(fresh.model);
}

// Changes a record of the fixture in place, as the store does, and the same
// record of records, by one step: "rename I NAME" ('_' for a space), "tie I
// J" (record I takes record J's name), "memo I TEXT", "complete I", "reopen
// I", "add ID NAME" (a task), "remove I" (the record goes to gone, to be
// freed once the list has let it go).
void edit(Fixture &fixture, QList<QVariantMap> *records, const QString &step, QList<std::shared_ptr<QVariantMap>> *gone)
{
    // words.at(0) names the step, words.at(1) is an index or a new ID, and words.at(2) is a name,
    // a memo or a second index; '_' stands for a space.
    const QStringList words = step.split(QLatin1Char(' '));
    const QString &what = words.at(0);
    if (what == QLatin1String("add")) {
        // task() copies the name into ID, so ID is overwritten with the given one to keep IDs
        // distinct when names repeat.
        QVariantMap added = task(words.at(2));
        added.insert(RecordKey::Id, words.at(1));
        fixture.add(added);
        records->append(added);
        return;
    }
    // Indexes address the lists as they stand after the earlier steps of the same group, since
    // remove shifts later records in both lists alike.
    const int i = words.at(1).toInt();
    if (what == QLatin1String("remove")) {
        // The taken record stays alive in gone until the caller clears it after update(), because
        // the list may still point at it until then.
        gone->append(fixture.take(i));
        records->removeAt(i);
        return;
    }
    // complete and reopen keep this default key, STATE.
    QString key = RecordKey::State;
    QVariant value;
    if (what == QLatin1String("rename")) {
        key = RecordKey::Name;
        value = QString(words.at(2)).replace(QLatin1Char('_'), QLatin1Char(' '));
    } else if (what == QLatin1String("tie")) {
        key = RecordKey::Name;
        // tie reads record J's name from the plain copy, which holds the same values as the
        // fixture's record.
        value = records->at(words.at(2).toInt()).value(RecordKey::Name);
    } else if (what == QLatin1String("memo")) {
        key = RecordKey::Memo;
        value = QString(words.at(2)).replace(QLatin1Char('_'), QLatin1Char(' '));
    } else if (what == QLatin1String("complete") || what == QLatin1String("reopen")) {
        value = what == QLatin1String("complete") ? CompletedObjectState : DefaultObjectState;
    } else {
        // An unknown step fails the test rather than leaving the records unchanged.
        QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
        return;
    }
    // The same key and value go into the fixture's record in place and into the copy, so the
    // tracked model and the fresh one see equal data.
    fixture.record(i).insert(key, value);
    (*records)[i].insert(key, value);
}

// Counts how often the order compares rows.
class CountingSearchModel : public SearchSortFilterModel
{
public:
    // mutable because lessThan is const; the test resets it to 0 before each update.
    mutable int comparisons = 0;

protected:
    // Counts every call and then defers to the base order, so the count covers every comparison
    // the model makes.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        ++comparisons;
        return SearchSortFilterModel::lessThan(left, right);
    }
};

// Counts the announcements that make a view build its rows anew.
class RebuildCounter : public QObject
{
public:
    // modelReset and any layoutChanged without the vertical-sort hint count as rebuilds, a
    // layoutChanged with that hint counts as a sort, and rowsMoved counts as a move.
    explicit RebuildCounter(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { ++rebuilds; });
        connect(model, &QAbstractItemModel::rowsMoved, this, [this] { ++moves; });
        connect(model, &QAbstractItemModel::layoutChanged, this,
                [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                    if (hint == QAbstractItemModel::VerticalSortHint)
                        ++sorts;
                    else
                        ++rebuilds;
                });
    }

    int rebuilds = 0;
    int sorts = 0;
    int moves = 0;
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
    void switchChangedBeforeALongerText();
    void pseudoEntriesFoundByTheirShownNames();
    void searchStringSignal();
    void typingKeepsTheRowsThatStay();
    void rowsThatStayAreSortedAgainInPlace_data();
    void rowsThatStayAreSortedAgainInPlace();
    void manyScatteredChangesRebuildTheList();
    void aLongListNarrowedToAFewRunsIsBuiltAnew();
    void aListWithNoRowStayingIsReplacedInPlace_data();
    void aListWithNoRowStayingIsReplacedInPlace();
    void textsMatchInAnyCase_data();
    void textsMatchInAnyCase();
    void nothingWithoutTextInTheGlobalSearch();
    void recordsChangedInPlace_data();
    void recordsChangedInPlace();
    void editsPlaceRowsAsAFreshModelWould_data();
    void editsPlaceRowsAsAFreshModelWould();
    void randomEditsKeepAFreshModelsRows_data();
    void randomEditsKeepAFreshModelsRows();
    void anEditComparesOnlyItsRows();
    void dateTextsKeepTheFoundRows_data();
    void dateTextsKeepTheFoundRows();
    void objectKindRole_data();
    void objectKindRole();
    void followsEveryChange();
    void activeObjectCount();
};

// Abc and abd begin with "ab" and come before Xab, which only contains it; "none" is filtered out.
void TestSearchSortFilterModel::namesBeginningWithTheTextFirst()
{
    Fixture fixture({context(QStringLiteral("Xab")), context(QStringLiteral("abd")), context(QStringLiteral("Abc")),
                     context(QStringLiteral("none"))},
                    true);
    // Checks every index and signal the model produces against the item-model rules and reports
    // any breach as a QtTest failure.
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(QStringLiteral("ab"));
    QCOMPARE(shownNames(fixture.model),
             QStringList({QStringLiteral("Abc"), QStringLiteral("abd"), QStringLiteral("Xab")}));
}

// In the global search a memo match shows its row, after the row whose name begins with the text;
// with names only, the memo is ignored.
void TestSearchSortFilterModel::memoMatchesOnlyInTheGlobalSearch()
{
    const QList<QVariantMap> records{task(QStringLiteral("Shopping"), 0, QStringLiteral("buy milk")),
                                     task(QStringLiteral("Milk the cow"))};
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
    Fixture fixture({task(QStringLiteral("Task done"), 2), task(QStringLiteral("Task")),
                     context(QStringLiteral("Office")), project(QStringLiteral("Project done"), 2),
                     project(QStringLiteral("Project")), project(QStringLiteral("Folder"), 0, true),
                     context(QStringLiteral("Zelvo Box"))},
                    true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Folders come first, then projects, contexts and tasks; within a block an open row precedes a
    // completed one (Project before Project done).
    QCOMPARE(shownNames(fixture.model),
             QStringList({QStringLiteral("Folder"), QStringLiteral("Project"), QStringLiteral("Project done"),
                          QStringLiteral("Office"), QStringLiteral("Zelvo Box"), QStringLiteral("Task"),
                          QStringLiteral("Task done")}));
}

// Each switch hides only the completed rows of its own kind: tasksOnly drops "Task done" but keeps
// every completed project, and hidden drops both kinds.
void TestSearchSortFilterModel::exclusionSwitches()
{
    // Without CONTEXT the record keeps STATE and FOLDER, and the expectations show it treated as a
    // completed project, sorted among the others by name.
    QVariantMap createdNow = project(QStringLiteral("Created now done"), 2);
    createdNow.remove(RecordKey::Context);
    const QList<QVariantMap> records{task(QStringLiteral("Task done"), 2), task(QStringLiteral("Task")),
                                     project(QStringLiteral("Project done"), 2),
                                     project(QStringLiteral("Folder done"), 2, true), createdNow};
    Fixture shown(records, false);
    QCOMPARE(shown.model.rowCount(), 5);

    Fixture hidden(records, false, true, true);
    QCOMPARE(shownNames(hidden.model), QStringList({QStringLiteral("Task")}));

    Fixture tasksOnly(records, false, true, false);
    QCOMPARE(shownNames(tasksOnly.model),
             QStringList({QStringLiteral("Folder done"), QStringLiteral("Created now done"),
                          QStringLiteral("Project done"), QStringLiteral("Task")}));
}

void TestSearchSortFilterModel::switchChangedBeforeALongerText()
{
    // A longer text usually finds a subset of the rows shown; not when a switch
    // now lets completed rows through.
    Fixture fixture({task(QStringLiteral("abc done"), 2), task(QStringLiteral("abc"))}, true, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(QStringLiteral("a"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("abc")}));
    // The switch changes between the two texts, so the model cannot simply narrow the rows it
    // already shows.
    fixture.model.setExcludeCompletedTasks(false);
    fixture.model.setSearchString(QStringLiteral("ab"));
    QCOMPARE(shownNames(fixture.model), (QStringList{QStringLiteral("abc"), QStringLiteral("abc done")}));
}

// A pseudo entry with an empty ID is matched by its translated name, while the expected names are
// the records' untranslated NAME values.
void TestSearchSortFilterModel::pseudoEntriesFoundByTheirShownNames()
{
    RussianNames russian;
    QCoreApplication::installTranslator(&russian);
    Fixture fixture({project(QStringLiteral("Papers"), 0, true),
                     {{RecordKey::Id, QString()},
                      {RecordKey::Name, QStringLiteral("No folder")},
                      {RecordKey::Folder, true}}},
                    true);
    // The search text occurs only in the translation, never in the record.
    fixture.model.setSearchString(QString::fromUtf8("папк"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("No folder")}));
    fixture.model.setSearchString(QStringLiteral("Pap"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("Papers")}));
    // In another language the list's next update finds the entry by its new
    // name, though its record is unchanged.
    fixture.model.setSearchString(QString::fromUtf8("папк"));
    // The entry is checked only after update() has re-read the rows with the translator removed.
    QCoreApplication::removeTranslator(&russian);
    fixture.source->update();
    QCOMPARE(shownNames(fixture.model), QStringList());
}

// The signal fires only when the text really changes, and after the rows are already filtered with
// it.
void TestSearchSortFilterModel::searchStringSignal()
{
    Fixture fixture({context(QStringLiteral("One")), context(QStringLiteral("Two"))}, true);
    // Whoever hears of the new text finds the rows already filtered with it.
    QStringList heard;
    connect(&fixture.model, &SearchSortFilterModel::searchStringChanged, &fixture.model,
            [&] { heard = shownNames(fixture.model); });
    QSignalSpy spy(&fixture.model, &SearchSortFilterModel::searchStringChanged);
    fixture.model.setSearchString(QStringLiteral("o"));
    // The same text a second time emits no second signal.
    fixture.model.setSearchString(QStringLiteral("o"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(fixture.model.property("searchString").toString(), QStringLiteral("o"));
    QCOMPARE(fixture.model.rowCount(), 2);
    // Setting the Qt property goes through the same setter and signal as a direct call.
    fixture.model.setProperty("searchString", QStringLiteral("tw"));
    QCOMPARE(shownNames(fixture.model), QStringList({QStringLiteral("Two")}));
    QCOMPARE(heard, QStringList({QStringLiteral("Two")}));
    QCOMPARE(spy.size(), 2);
}

void TestSearchSortFilterModel::typingKeepsTheRowsThatStay()
{
    const QList<QVariantMap> records{task(QStringLiteral("Task 1")),
                                     task(QStringLiteral("Task 10")),
                                     task(QStringLiteral("Task 12"), 2),
                                     task(QStringLiteral("Task 120")),
                                     task(QStringLiteral("Task 2"), 0, QStringLiteral("see task 12")),
                                     task(QStringLiteral("Pay taxes")),
                                     context(QStringLiteral("Tasks")),
                                     project(QStringLiteral("Taskforce")),
                                     project(QStringLiteral("Garden"), 0, true)};
    Fixture fixture(records, false);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    RebuildCounter counter(&fixture.model);

    // The sequence narrows, widens again, jumps to a text that keeps none of the previous rows
    // ("x"), and ends with the empty text.
    const QStringList typed{QStringLiteral("t"),       QStringLiteral("ta"),
                            QStringLiteral("task"),    QStringLiteral("task 1"),
                            QStringLiteral("task 12"), QStringLiteral("task 1"),
                            QStringLiteral("ta"),      QStringLiteral("x"),
                            QStringLiteral("ga"),      QString()};
    for (const QString &text : typed) {
        // A row shown before and after keeps its index object.
        QPersistentModelIndex task120;
        // Finds the row showing Task 120 before the change, if it is shown.
        for (int row = 0; row < fixture.model.rowCount(); ++row) {
            if (fixture.model.index(row, 0).data(SortModel::RecordRole).toMap().value(RecordKey::Name)
                == QStringLiteral("Task 120"))
                task120 = fixture.model.index(row, 0);
        }
        fixture.model.setSearchString(text);
        // No reset or unhinted layout change is allowed anywhere in the sequence, as the final
        // check on counter.rebuilds requires.
        QCOMPARE(shownNames(fixture.model), freshNames(records, false, text));
        // Checked only when Task 120 is shown both before and after the change.
        if (task120.isValid() && shownNames(fixture.model).contains(QStringLiteral("Task 120")))
            QCOMPARE(task120.data(SortModel::RecordRole).toMap().value(RecordKey::Name).toString(),
                     QStringLiteral("Task 120"));
    }
    QCOMPARE(counter.rebuilds, 0);
}

// A longer text reorders rows that stay: each row a delegate model made,
// and each persistent index, keeps the record it stood for (a row handed
// another record would show it in the current row, or write an open editor's
// typing into it). A few rows move; many are laid out anew without the
// sort's hint, the views making their rows again.
void TestSearchSortFilterModel::rowsThatStayAreSortedAgainInPlace_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("longer");
    QTest::addColumn<int>("rebuilds");

    // "aXab" begins with "a" but not with "ab": it moves below "abc".
    QTest::newRow("one row moves") << QStringList{QStringLiteral("aXab"), QStringLiteral("abc"), QStringLiteral("bab"),
                                                  QStringLiteral("cc")}
                                   << QStringLiteral("a") << QStringLiteral("ab") << 0;
    // 600 rows: each a-NNN-ab contains "ab" without beginning with it, and each ab-NNN begins with
    // it. With "a" every row begins with the text; with "ab" all the a- rows fall behind every ab-
    // row, so half the list changes place.
    QStringList halves;
    for (int i = 0; i < 300; ++i)
        halves << QStringLiteral("a-%1-ab").arg(i, 3, 10, QLatin1Char('0'))
               << QStringLiteral("ab-%1").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("half the rows move") << halves << QStringLiteral("a") << QStringLiteral("ab") << 1;
}

void TestSearchSortFilterModel::rowsThatStayAreSortedAgainInPlace()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(QString, longer);
    QFETCH(int, rebuilds);

    QList<QVariantMap> records;
    for (const QString &name : qAsConst(names))
        records << context(name);
    // context() gives each record its name as ID, so the view's ids() can be compared with the
    // shown names.
    Fixture fixture(records, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(text);
    DelegateRows view(&fixture.model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));
    const QStringList before = shownNames(fixture.model);
    // In the one-move row, "cc" is dropped and the order is aXab, abc, bab; with "ab" it becomes
    // abc, aXab, bab.
    QCOMPARE(before, freshNames(records, true, text));
    QCOMPARE(view.ids(), before);
    // Persistent index i is taken on row i before the change and must still give the record at
    // before[i] afterwards.
    QList<QPersistentModelIndex> kept;
    for (int row = 0; row < fixture.model.rowCount(); ++row)
        kept << QPersistentModelIndex(fixture.model.index(row, 0));

    RebuildCounter counter(&fixture.model);
    fixture.model.setSearchString(longer);
    const QStringList after = shownNames(fixture.model);
    QCOMPARE(after, freshNames(records, true, longer));
    // Guards the data: the longer text has to keep exactly the same rows in a new order.
    QVERIFY2(after != before && after.size() == before.size(), "the same rows in another order");
    QCOMPARE(view.ids(), after);
    for (int i = 0; i < kept.size(); ++i)
        QCOMPARE(kept.at(i).data(SortModel::RecordRole).toMap().value(RecordKey::Name).toString(), before.at(i));
    // A sort-hinted layout change never occurs. A case announces either moves or the given number
    // of rebuilds, never both.
    QCOMPARE(counter.sorts, 0);
    QCOMPARE(counter.rebuilds, rebuilds);
    QCOMPARE(counter.moves > 0, rebuilds == 0);
}

void TestSearchSortFilterModel::manyScatteredChangesRebuildTheList()
{
    // Every other row drops out: more separate removals than are worth announcing.
    QList<QVariantMap> records;
    // Names alternate between even and odd, so "odd" keeps every other row, and "item 1" keeps
    // item 100 to item 199.
    for (int i = 0; i < 600; ++i)
        records << context(QStringLiteral("item %1 %2")
                               .arg(i, 3, 10, QLatin1Char('0'))
                               .arg(i % 2 ? QStringLiteral("odd") : QStringLiteral("even")));
    Fixture fixture(records, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(QStringLiteral("item"));
    QCOMPARE(fixture.model.rowCount(), 600);
    // Each step's shown names must match a fresh model's, however the model chooses to announce
    // the change.
    fixture.model.setSearchString(QStringLiteral("item 1"));
    QCOMPARE(shownNames(fixture.model), freshNames(records, true, QStringLiteral("item 1")));
    fixture.model.setSearchString(QStringLiteral("odd"));
    QCOMPARE(shownNames(fixture.model), freshNames(records, true, QStringLiteral("odd")));
    fixture.model.setSearchString(QStringLiteral("e"));
    QCOMPARE(shownNames(fixture.model), freshNames(records, true, QStringLiteral("e")));
}

void TestSearchSortFilterModel::aLongListNarrowedToAFewRunsIsBuiltAnew()
{
    // The rows that stay stand together: two removals of thousands of rows.
    QList<QVariantMap> records;
    for (int i = 0; i < 3000; ++i)
        records << context(QStringLiteral("item %1").arg(i, 4, 10, QLatin1Char('0')));
    Fixture fixture(records, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // All 3000 contexts contain "item", so every row is shown before the narrowing.
    fixture.model.setSearchString(QStringLiteral("item"));
    QCOMPARE(fixture.model.rowCount(), 3000);
    RebuildCounter counter(&fixture.model);
    // "item 12" keeps item 1200 to item 1299: 100 consecutive rows, announced with one rebuild.
    fixture.model.setSearchString(QStringLiteral("item 12"));
    QCOMPARE(shownNames(fixture.model), freshNames(records, true, QStringLiteral("item 12")));
    QCOMPARE(fixture.model.rowCount(), 100);
    QCOMPARE(counter.rebuilds, 1);
    // A few rows more or less are still announced.
    fixture.model.setSearchString(QStringLiteral("item 123"));
    QCOMPARE(shownNames(fixture.model), freshNames(records, true, QStringLiteral("item 123")));
    // Narrowing 100 rows to 10 adds no rebuild, so the count stays at 1.
    QCOMPARE(counter.rebuilds, 1);
}

void TestSearchSortFilterModel::textsMatchInAnyCase_data()
{
    QTest::addColumn<QList<QVariantMap>>("records");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // A search text in lower case finds a name written in upper case, for each of the scripts
    // below.
    QTest::newRow("Latin") << QList<QVariantMap>{task(QStringLiteral("Buy MILK")), task(QStringLiteral("Bread"))}
                           << QStringLiteral("milk") << QStringList{QStringLiteral("Buy MILK")};
    QTest::newRow("Cyrillic") << QList<QVariantMap>{task(QString::fromUtf8("Купить МОЛОКО")),
                                                    task(QString::fromUtf8("Хлеб"))}
                              << QString::fromUtf8("молоко") << QStringList{QString::fromUtf8("Купить МОЛОКО")};
    QTest::newRow("Greek final sigma") << QList<QVariantMap>{task(QString::fromUtf8("ΟΔΟΣ"))}
                                       << QString::fromUtf8("οδος") << QStringList{QString::fromUtf8("ΟΔΟΣ")};
    // Deseret capital and small long I, outside the basic plane (a surrogate pair each).
    QTest::newRow("a letter of two units")
        << QList<QVariantMap>{task(QString::fromUtf8("\xF0\x90\x90\x80x"))} << QString::fromUtf8("\xF0\x90\x90\xA8X")
        << QStringList{QString::fromUtf8("\xF0\x90\x90\x80x")};
    QTest::newRow("in the memo, after a line break")
        << QList<QVariantMap>{task(QStringLiteral("Shopping"), 0, QStringLiteral("bread\nand MILK"))}
        << QStringLiteral("milk") << QStringList{QStringLiteral("Shopping")};
    // Name and memo are searched separately, so "bc" is not found across "ab" and "cd".
    QTest::newRow("not across the name and the memo")
        << QList<QVariantMap>{task(QStringLiteral("ab"), 0, QStringLiteral("cd"))} << QStringLiteral("bc")
        << QStringList();
    QTest::newRow("not across two rows") << QList<QVariantMap>{task(QStringLiteral("xa")), task(QStringLiteral("by"))}
                                         << QStringLiteral("ab") << QStringList();
    // "A" matches both rows, once in a name of two letters and once in a memo; "aa" comes first
    // because it begins with the text.
    QTest::newRow("the same text twice in a row, and in the next")
        << QList<QVariantMap>{task(QStringLiteral("aa"), 0, QStringLiteral("a")), task(QStringLiteral("ba"))}
        << QStringLiteral("A") << QStringList{QStringLiteral("aa"), QStringLiteral("ba")};
}

// Each row checks the model twice: against the listed names, and against a per-record
// case-insensitive contains() on name and memo separately.
void TestSearchSortFilterModel::textsMatchInAnyCase()
{
    QFETCH(QList<QVariantMap>, records);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Fixture fixture(records, false);
    fixture.model.setSearchString(text);
    QCOMPARE(shownNames(fixture.model), found);
    // As a case-insensitive search of each row's own texts finds them.
    QStringList contained;
    for (const QVariantMap &record : records) {
        if (record.value(RecordKey::Name).toString().contains(text, Qt::CaseInsensitive)
            || record.value(RecordKey::Memo).toString().contains(text, Qt::CaseInsensitive))
            contained << record.value(RecordKey::Name).toString();
    }
    QCOMPARE(shownNames(fixture.model), contained);
}

// Every row starts in findsNothingWithoutText mode over 3000 tasks, and the counts are how many
// rowsRemoved and rowsInserted signals each change emits.
void TestSearchSortFilterModel::aListWithNoRowStayingIsReplacedInPlace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("insertions");

    // 3 000 rows "item 0000" to "item 2999" in the global search.
    QTest::newRow("a text typed into the cleared field") << QString() << QStringLiteral("item") << 0 << 1;
    QTest::newRow("the field cleared") << QStringLiteral("item") << QString() << 1 << 0;
    QTest::newRow("a text finding other rows only") << QStringLiteral("item 1") << QStringLiteral("item 2") << 1 << 1;
    QTest::newRow("a text finding nothing") << QStringLiteral("item") << QStringLiteral("item x") << 1 << 0;
}

void TestSearchSortFilterModel::aListWithNoRowStayingIsReplacedInPlace()
{
    // Announced as removed and inserted rows, not built anew: a view sets the
    // rows it made aside for the rows that come.
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, removals);
    QFETCH(int, insertions);
    QList<QVariantMap> records;
    for (int i = 0; i < 3000; ++i)
        records << task(QStringLiteral("item %1").arg(i, 4, 10, QLatin1Char('0')));
    Fixture fixture(records, false);
    // In this mode an empty text shows no rows.
    fixture.model.setFindsNothingWithoutText(true);
    // A non-empty text is set first, so an empty before-text differs from the current text and is
    // applied under the new switch.
    fixture.model.setSearchString(QStringLiteral("x"));
    fixture.model.setSearchString(before);
    // The tester, counter and spies are attached only after the starting state, so they see just
    // the change under test.
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    RebuildCounter counter(&fixture.model);
    QSignalSpy removed(&fixture.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&fixture.model, &QAbstractItemModel::rowsInserted);

    fixture.model.setSearchString(after);
    // No rows for an empty after-text; otherwise the rows a fresh model finds, since that model
    // does not hide everything without text.
    QCOMPARE(shownNames(fixture.model), after.isEmpty() ? QStringList() : freshNames(records, false, after));
    QCOMPARE(counter.rebuilds, 0);
    // At most one signal each: all old rows removed together and all new rows inserted together.
    QCOMPARE(removed.count(), removals);
    QCOMPARE(inserted.count(), insertions);
}

void TestSearchSortFilterModel::nothingWithoutTextInTheGlobalSearch()
{
    const QList<QVariantMap> records{task(QStringLiteral("Tea")), task(QStringLiteral("Tax")),
                                     context(QStringLiteral("Office")), project(QStringLiteral("Garden"))};
    Fixture fixture(records, false);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Switched on before any text, so the empty text set next shows nothing.
    fixture.model.setFindsNothingWithoutText(true);
    fixture.model.setSearchString(QStringLiteral("x"));
    fixture.model.setSearchString(QString());
    QCOMPARE(fixture.model.rowCount(), 0);
    // From no rows, a text finds its rows (it is no narrower than no text).
    for (const QString &text : {QStringLiteral("ta"), QStringLiteral("tax"), QString(), QStringLiteral("e")}) {
        fixture.model.setSearchString(text);
        // Returning to the empty text hides everything again, then "e" finds its rows from an
        // empty list.
        QCOMPARE(shownNames(fixture.model), text.isEmpty() ? QStringList() : freshNames(records, false, text));
    }
}

void TestSearchSortFilterModel::recordsChangedInPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    // The fixture: tasks "Milk", "Bread", "Oat milk", a context "Shop".
    QTest::newRow("a name no longer matches")
        << QStringLiteral("milk") << 0 << RecordKey::Name << QVariant(QStringLiteral("Cream"));
    QTest::newRow("a name now matches") << QStringLiteral("milk") << 1 << RecordKey::Name
                                        << QVariant(QStringLiteral("Milk bread"));
    QTest::newRow("a name now begins with the text")
        << QStringLiteral("milk") << 2 << RecordKey::Name << QVariant(QStringLiteral("Milk, oat"));
    QTest::newRow("a memo now matches") << QStringLiteral("milk") << 1 << RecordKey::Memo
                                        << QVariant(QStringLiteral("for the milk"));
    QTest::newRow("a completed task is hidden") << QStringLiteral("milk") << 2 << RecordKey::State << QVariant(2);
    // Adding an empty PERIOD turns the context "Shop" into a task; with an empty text it must move
    // into the task block.
    QTest::newRow("a context becomes a task") << QStringLiteral("") << 3 << RecordKey::Period << QVariant(QString());
}

void TestSearchSortFilterModel::recordsChangedInPlace()
{
    QFETCH(QString, text);
    QFETCH(int, changed);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    QList<QVariantMap> records{task(QStringLiteral("Milk")), task(QStringLiteral("Bread")),
                               task(QStringLiteral("Oat milk")), context(QStringLiteral("Shop"))};
    // Completed tasks are hidden, so setting STATE 2 on a found task removes its row.
    Fixture fixture(records, false, true, false);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(text);
    QCOMPARE(shownNames(fixture.model), freshNames(records, false, text, true, false));

    // The store writes into its record and the list is read again.
    fixture.record(changed).insert(key, value);
    records[changed].insert(key, value);
    // The source is told to re-read only after the write, as the store does.
    fixture.source->update();
    QCOMPARE(shownNames(fixture.model), freshNames(records, false, text, true, false));
}

void TestSearchSortFilterModel::editsPlaceRowsAsAFreshModelWould_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("keepIndexes");

    // The fixture: r0 to r11 (see below); the list updates after each group
    // of edits (";"). Each case runs with and without a persistent index on
    // every row.
    const auto add = [](const char *name, const QString &text, const QString &edits) {
        QTest::addRow("%s", name) << text << edits << false;
        QTest::addRow("%s, indexes kept", name) << text << edits << true;
    };
    const QString milk = QStringLiteral("milk");
    add("renamed to begin with the text", milk, QStringLiteral("rename 1 Milk_oat"));
    add("renamed out of the found rows", milk, QStringLiteral("rename 0 Cream"));
    add("renamed into the found rows", milk, QStringLiteral("rename 4 Buttermilk"));
    add("renamed among the found rows", milk, QStringLiteral("rename 3 Milk; rename 0 Milky; rename 3 Almilk"));
    // tie gives record 1 the name of r6 and record 3 the name of r0, so equal names have to be
    // placed as a fresh model places them.
    add("tied with a row above and below", milk, QStringLiteral("tie 1 6; tie 3 0; rename 1 Oat_milk"));
    add("a memo found and lost", milk, QStringLiteral("memo 2 for_milk; memo 11 none; memo 2 MILK"));
    add("completed and reopened", milk, QStringLiteral("complete 0; reopen 0; reopen 5"));
    // One update carries all four edits, separated by ", ".
    add("several rows at once", milk, QStringLiteral("rename 0 Zmilk, rename 2 Milk, memo 4 milky, complete 3"));
    // Records are added and removed, so the later indexes in a group refer to the list as it
    // stands after the earlier steps.
    add("rows come and go", milk,
        QStringLiteral("add n1 Milk; remove 1; add n2 Almilk, rename 0 Milkier; remove 10, complete 2"));
    // With an empty text every row is shown, so renames move rows across the whole list.
    add("every row shown", QString(), QStringLiteral("rename 0 Zebra; rename 8 A_dairy; complete 1; add n1 Aa"));
}

// An edit of a few records re-filters and re-places only their rows: the
// rows are those a fresh model shows, and the rows that change place are
// announced as moves, so each persistent index and each row a delegate model
// made keeps its record.
void TestSearchSortFilterModel::editsPlaceRowsAsAFreshModelWould()
{
    QFETCH(QString, text);
    QFETCH(QString, edits);
    QFETCH(bool, keepIndexes);

    QList<QVariantMap> records{task(QStringLiteral("Milk")),
                               task(QStringLiteral("Oat milk")),
                               task(QStringLiteral("Bread")),
                               task(QStringLiteral("Milkshake")),
                               task(QStringLiteral("Butter")),
                               task(QStringLiteral("Milk powder"), CompletedObjectState),
                               project(QStringLiteral("Milk farm")),
                               project(QStringLiteral("Bakery")),
                               project(QStringLiteral("Dairy"), 0, true),
                               context(QStringLiteral("Shop")),
                               context(QStringLiteral("Milk bar")),
                               task(QStringLiteral("Cheese"), 0, QStringLiteral("goat milk"))};
    // Distinct IDs r0 to r11 replace the name-based ones, so rows stay distinguishable after a
    // rename or a tie.
    for (int i = 0; i < records.size(); ++i)
        records[i].insert(RecordKey::Id, QStringLiteral("r%1").arg(i));
    // The global search with completed tasks hidden, as freshIds sets up.
    Fixture fixture(records, false, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(text);
    DelegateRows view(&fixture.model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));
    QCOMPARE(shownIds(fixture.model), freshIds(records, text));

    RebuildCounter counter(&fixture.model);
    QSignalSpy moves(&fixture.model, &QAbstractItemModel::rowsMoved);
    // Groups are split on "; " and the steps within a group on ", ", so several edits reach the
    // model in a single update().
    for (const QString &update : edits.split(QStringLiteral("; "))) {
        const QStringList before = shownIds(fixture.model);
        QList<QPersistentModelIndex> kept;
        // Indexes are taken only in the keepIndexes rows, so each case runs both with and without
        // them.
        for (int row = 0; keepIndexes && row < fixture.model.rowCount(); ++row)
            kept << QPersistentModelIndex(fixture.model.index(row, 0));
        QList<std::shared_ptr<QVariantMap>> gone;
        for (const QString &step : update.split(QStringLiteral(", ")))
            edit(fixture, &records, step, &gone);
        // Cleared so the spy holds only the moves announced by this update.
        moves.clear();
        fixture.source->update();
        // Taken records are released only now, after the list has let them go.
        gone.clear();

        const QStringList after = shownIds(fixture.model);
        QCOMPARE(after, freshIds(records, text));
        QCOMPARE(view.ids(), after);
        // The last argument tells compareKeptRows whether this update announced any move.
        compareKeptRows(kept, before, after, !moves.isEmpty());
        // Stops at the first failing group, since later groups start from its state.
        if (QTest::currentTestFailed())
            return;
    }
    // Edits may only remove, insert, move or change rows, never reset the list or re-sort it as a
    // whole.
    QCOMPARE(counter.rebuilds, 0);
    QCOMPARE(counter.sorts, 0);
}

void TestSearchSortFilterModel::randomEditsKeepAFreshModelsRows_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("text");

    QTest::newRow("seed 1, a text") << 1U << QStringLiteral("a");
    QTest::newRow("seed 2, a longer text") << 2U << QStringLiteral("ab");
    QTest::newRow("seed 3, no text") << 3U << QString();
    QTest::newRow("seed 4, typed between the edits") << 4U << QStringLiteral("b");
}

// A seeded walk of edits (names and memos drawn from a few, so that rows tie
// and begin with the text often; completions, new and removed rows; in one
// case texts typed between them): after each update the rows are those a
// fresh model shows, each row a delegate model made showing its record.
void TestSearchSortFilterModel::randomEditsKeepAFreshModelsRows()
{
    QFETCH(quint32, seed);
    QFETCH(QString, text);

    QRandomGenerator random(seed);
    // Five short names that share letters, so names tie often and often begin with or contain the
    // text.
    const QStringList names{QStringLiteral("ab"), QStringLiteral("ba"), QStringLiteral("b"), QStringLiteral("cab"),
                            QStringLiteral("c")};
    const auto drawn = [&random, &names] { return names.at(random.bounded(names.size())); };
    QList<QVariantMap> records;
    for (int i = 0; i < 40; ++i) {
        QVariantMap record;
        // Every fourth record is a project, completed half the time; every fourth is a context;
        // the rest are tasks with a drawn memo, about a third of them completed.
        switch (i % 4) {
        case 0:
            record = project(drawn(), random.bounded(2) * CompletedObjectState);
            break;
        case 1:
            record = context(drawn());
            break;
        default:
            record = task(drawn(), random.bounded(3) == 0 ? CompletedObjectState : 0, drawn());
            break;
        }
        record.insert(RecordKey::Id, QStringLiteral("r%1").arg(i));
        records << record;
    }
    Fixture fixture(records, false, true);
    fixture.model.setSearchString(text);
    DelegateRows view(&fixture.model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));
    RebuildCounter counter(&fixture.model);

    int added = 0;
    for (int round = 0; round < 120; ++round) {
        // Seed 4 only: every fifth round, a new text made of the first one or two characters of a
        // drawn name.
        if (seed == 4 && round % 5 == 4) {
            text = drawn().left(1 + random.bounded(2));
            fixture.model.setSearchString(text);
            QCOMPARE(shownIds(fixture.model), freshIds(records, text));
        }
        QStringList steps;
        QList<std::shared_ptr<QVariantMap>> gone;
        // One to three edits per round, followed by a single update.
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            const int i = random.bounded(records.size());
            QString step;
            // Of the eight outcomes, three rename, one sets a memo, one completes or reopens, one
            // ties, one adds and one removes.
            switch (random.bounded(8)) {
            case 0:
            case 1:
            case 2:
                step = QStringLiteral("rename %1 %2").arg(i).arg(drawn());
                break;
            case 3:
                step = QStringLiteral("memo %1 %2").arg(i).arg(drawn());
                break;
            case 4:
                step = (random.bounded(2) ? QStringLiteral("complete %1") : QStringLiteral("reopen %1")).arg(i);
                break;
            case 5:
                step = QStringLiteral("tie %1 %2").arg(i).arg(random.bounded(records.size()));
                break;
            case 6:
                step = QStringLiteral("add n%1 %2").arg(added++).arg(drawn());
                break;
            default:
                // No removal below ten records; continue skips that edit but the loop still counts
                // it down.
                if (records.size() < 10)
                    continue;
                step = QStringLiteral("remove %1").arg(i);
                break;
            }
            steps << step;
            edit(fixture, &records, step, &gone);
        }
        fixture.source->update();
        gone.clear();
        const QStringList after = shownIds(fixture.model);
        // The failure message names the round and its steps, so a failing walk can be replayed by
        // hand.
        QVERIFY2(after == freshIds(records, text),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(steps.join(QStringLiteral(", ")))));
        QCOMPARE(view.ids(), after);
    }
    QCOMPARE(counter.sorts, 0);
    // Rebuilds are checked only for the seeds without typed texts.
    if (seed != 4)
        QCOMPARE(counter.rebuilds, 0);
}

// A rename in a long list compares the renamed row with a few others to find
// its place, where sorting or checking the whole list compares every row.
void TestSearchSortFilterModel::anEditComparesOnlyItsRows()
{
    QList<std::shared_ptr<QVariantMap>> records;
    for (int i = 0; i < 400; ++i)
        records << std::make_shared<QVariantMap>(task(QStringLiteral("Task %1").arg(i, 3, 10, QLatin1Char('0'))));
    // The source reads the test's own shared records, so the last one can be renamed in place.
    ListModel source([&records] {
        QList<QVariantMap *> rows;
        for (const auto &record : qAsConst(records))
            rows << record.get();
        return rows;
    });
    // The default CountingSearchModel, so it is not in names-only mode, and no completed rows are
    // involved.
    CountingSearchModel model;
    model.setSourceModel(&source);
    model.setSearchString(QStringLiteral("task"));

    // The last task renamed, and where it stands then: names beginning with the text first.
    const QList<QPair<QString, int>> renames{{QStringLiteral("Task 000a"), 1},
                                             {QStringLiteral("A task"), 399},
                                             {QStringLiteral("Task 2000"), 201}};
    for (const auto &[name, place] : renames) {
        records.last()->insert(RecordKey::Name, name);
        // Reset so the count covers only the comparisons made for this rename.
        model.comparisons = 0;
        source.update();
        QCOMPARE(shownNames(model).indexOf(name), place);
        // Under 40 comparisons, where sorting or checking all 400 rows would take at least 399.
        QVERIFY2(model.comparisons < 40, qPrintable(QString::number(model.comparisons)));
    }
}

void TestSearchSortFilterModel::dateTextsKeepTheFoundRows_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<bool>("readsRows");

    QTest::newRow("the date texts") << QVector<int>{ListModel::dueStateRole, ListModel::startTextRole,
                                                    ListModel::dueTextRole}
                                    << false;
    QTest::newRow("the record") << QVector<int>{ListModel::listItemRole} << true;
    // An empty role list means every role, as dataChanged defines it.
    QTest::newRow("any role") << QVector<int>{} << true;
}

// The minute's announcement of the rows' date texts neither searches nor
// sorts the rows again; a change of the record does.
void TestSearchSortFilterModel::dateTextsKeepTheFoundRows()
{
    QFETCH(QVector<int>, roles);
    QFETCH(bool, readsRows);

    Fixture fixture({task(QStringLiteral("Milk")), task(QStringLiteral("Bread")), task(QStringLiteral("Oat milk"))},
                    false);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fixture.model.setSearchString(QStringLiteral("milk"));
    const QStringList found{QStringLiteral("Milk"), QStringLiteral("Oat milk")};
    QCOMPARE(shownNames(fixture.model), found);

    // Written without update(), so only the dataChanged emitted next tells the model anything.
    fixture.record(0).insert(RecordKey::Name, QStringLiteral("Cream"));
    // Emitted by hand over all three rows, with the roles chosen by the row.
    Q_EMIT fixture.source->dataChanged(fixture.source->index(0), fixture.source->index(2), roles);
    // Not searched again, the row stays, showing its record as it is now.
    const QStringList shown = readsRows ? QStringList{QStringLiteral("Oat milk")}
                                        : QStringList{QStringLiteral("Cream"), QStringLiteral("Oat milk")};
    QCOMPARE(shownNames(fixture.model), shown);
}

void TestSearchSortFilterModel::objectKindRole_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("kind");

    QVariantMap createdProject = project(QStringLiteral("New"));
    createdProject.remove(RecordKey::Context);
    QTest::newRow("folder") << project(QStringLiteral("Folder"), 0, true) << QStringLiteral("folder");
    QTest::newRow("project") << project(QStringLiteral("Project")) << QStringLiteral("project");
    // Without CONTEXT, and still expected as a project.
    QTest::newRow("project created this session") << createdProject << QStringLiteral("project");
    // No ID, STATE or CONTEXT, only NAME and FOLDER false, yet the kind is project.
    QTest::newRow("built-in project entry")
        << QVariantMap{{RecordKey::Name, QStringLiteral("Zelvo Box")}, {RecordKey::Folder, false}}
        << QStringLiteral("project");
    QTest::newRow("task") << task(QStringLiteral("Task")) << QStringLiteral("task");
    QTest::newRow("context") << context(QStringLiteral("Office")) << QStringLiteral("context");
    QTest::newRow("project record with a context, without FOLDER")
        << QVariantMap{{RecordKey::Id, QStringLiteral("p")},
                       {RecordKey::Name, QStringLiteral("P")},
                       {RecordKey::Context, QString()}}
        << QStringLiteral("project");
}

void TestSearchSortFilterModel::objectKindRole()
{
    QFETCH(QVariantMap, record);
    QFETCH(QString, kind);

    Fixture fixture({record}, false);
    // The kind is exposed to delegates as objectKindRole, and the record as listItemRole.
    QCOMPARE(fixture.model.roleNames().value(SearchSortFilterModel::ObjectKindRole), QByteArray("objectKindRole"));
    QCOMPARE(fixture.model.roleNames().value(SortModel::RecordRole), QByteArray("listItemRole"));
    QCOMPARE(fixture.model.index(0, 0).data(SearchSortFilterModel::ObjectKindRole).toString(), kind);
    // A row past the end gives an invalid variant rather than a kind.
    QVERIFY(!fixture.model.index(1, 0).data(SearchSortFilterModel::ObjectKindRole).isValid());
}

void TestSearchSortFilterModel::followsEveryChange()
{
    // Typed texts and store writes in a fixed random order: the model always
    // shows what a fresh one shows.
    QRandomGenerator random(29);
    const QStringList words{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
                            QStringLiteral("alps"),  QStringLiteral("Beta"), QStringLiteral("ab")};
    QList<QVariantMap> records;
    for (int i = 0; i < 80; ++i) {
        const QString name = words.at(random.bounded(words.size())) + QLatin1Char(' ')
            + words.at(random.bounded(words.size()));
        switch (i % 4) {
        case 0:
            // State 0 or 2, with a memo drawn from the words.
            records << task(name, random.bounded(2) * 2, words.at(random.bounded(words.size())));
            break;
        case 1:
            // i % 8 == 1 makes every other project a folder.
            records << project(name, random.bounded(2) * 2, i % 8 == 1);
            break;
        case 2:
            records << context(name);
            break;
        default:
            records << task(name);
            break;
        }
    }
    // Completed projects are hidden and completed tasks shown, the opposite of the edit tests.
    Fixture fixture(records, false, false, true);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QString text;
    for (int step = 0; step < 60; ++step) {
        if (step % 3 == 2) {
            const int changed = random.bounded(records.size());
            const QString name = words.at(random.bounded(words.size())) + QLatin1Char(' ')
                + words.at(random.bounded(words.size()));
            fixture.record(changed).insert(RecordKey::Name, name);
            records[changed].insert(RecordKey::Name, name);
            fixture.source->update();
        } else {
            const QString word = words.at(random.bounded(words.size()));
            const int length = 1 + random.bounded(word.size());
            // Either a new prefix of a word or the previous text plus one letter, so texts both
            // widen and narrow.
            text = random.bounded(2) ? word.left(length) : text + word.left(1);
            fixture.model.setSearchString(text);
        }
        QCOMPARE(shownNames(fixture.model), freshNames(records, false, text, false, true));
    }
}

void TestSearchSortFilterModel::activeObjectCount()
{
    // Every source row in state 0 counts, shown or not; a record without STATE counts too.
    Fixture fixture({task(QStringLiteral("One")), task(QStringLiteral("Done"), 2), context(QStringLiteral("Office"))},
                    true);
    fixture.model.setSearchString(QStringLiteral("Done"));
    // "One" (state 0) and "Office" (no STATE) count, though only "Done" is shown.
    QCOMPARE(fixture.model.activeObjectCount(), 2);

    QSignalSpy changed(&fixture.model, &SortModel::activeObjectCountChanged);
    fixture.record(0).insert(RecordKey::State, 2);
    // The model's own update() re-reads the record: the count drops to 1 and the signal fires
    // once.
    fixture.model.update();
    QCOMPARE(fixture.model.activeObjectCount(), 1);
    QCOMPARE(changed.count(), 1);
    // A second update with nothing changed emits nothing.
    fixture.model.update();
    QCOMPARE(changed.count(), 1);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, and the translator test installs on that
// application.
QTEST_GUILESS_MAIN(TestSearchSortFilterModel)
#include "tst_searchsortfiltermodel.moc"
