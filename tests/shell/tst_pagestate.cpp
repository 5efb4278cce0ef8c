#include "pagestate.h"

#include <QSignalSpy>
#include <QtTest>

class FakeTaskModel : public QObject
{
    Q_OBJECT

public:
    bool tasks = false;

    Q_INVOKABLE bool hasTasks() const { return tasks; }
};

// A page with the members the window reads.
class FakePage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEditActive MEMBER isEditActive NOTIFY changed)
    Q_PROPERTY(bool hasSelectedListItem MEMBER hasSelectedListItem NOTIFY changed)
    Q_PROPERTY(QString currentProjectId MEMBER currentProjectId NOTIFY changed)
    Q_PROPERTY(int currentTreeLevel MEMBER currentTreeLevel NOTIFY changed)
    Q_PROPERTY(int itemCount MEMBER itemCount NOTIFY itemCountChanged)
    Q_PROPERTY(QObject *model MEMBER model CONSTANT)
    Q_PROPERTY(bool exportsTasks MEMBER exportsTasks CONSTANT)

public:
    QObject *model = nullptr;
    bool exportsTasks = true;
    bool isEditActive = false;
    bool hasSelectedListItem = false;
    QString currentProjectId;
    int currentTreeLevel = 0;
    int itemCount = 0;
    QVariantList tasks;
    int taskReads = 0;

    Q_INVOKABLE QVariant getCurrentTasks()
    {
        ++taskReads;
        return tasks;
    }

    Q_INVOKABLE void resetSelection()
    {
        currentProjectId.clear();
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();
    void itemCountChanged();
};

// The window's view of a page: defaults for what a page lacks, and every
// change of the page and its rows followed.
class TestPageState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsWithoutMembers()
    {
        QObject bare;
        PageState state;
        state.setPage(&bare);
        QVERIFY(!state.editActive());
        QVERIFY(!state.hasSelection());
        QVERIFY(!state.hasNavigation());
        QCOMPARE(state.currentProjectId(), QString());
        QCOMPARE(state.currentTreeLevel(), 0);
        QVERIFY(!state.hasTasks());
        QVERIFY(state.currentTasks().isEmpty());
        // A page without a selection to reset is left as it is.
        state.resetSelection();
        state.setPage(nullptr);
        state.resetSelection();
    }

    void resetSelectionReachesThePage()
    {
        FakePage page;
        page.currentProjectId = QStringLiteral("p1");
        PageState state;
        state.setPage(&page);
        QCOMPARE(state.currentProjectId(), QStringLiteral("p1"));
        state.resetSelection();
        QCOMPARE(state.currentProjectId(), QString());
    }

    void followsThePage()
    {
        FakePage page;
        PageState state;
        state.setPage(&page);
        QSignalSpy changed(&state, &PageState::changed);

        page.isEditActive = true;
        page.currentProjectId = QStringLiteral("p1");
        page.currentTreeLevel = 3;
        Q_EMIT page.changed();
        QVERIFY(changed.count() > 0);
        QVERIFY(state.editActive());
        QCOMPARE(state.currentProjectId(), QStringLiteral("p1"));
        QCOMPARE(state.currentTreeLevel(), 3);

        state.setPage(nullptr);
        QVERIFY(!state.editActive());
        changed.clear();
        Q_EMIT page.changed();
        QCOMPARE(changed.count(), 0);
    }

    // The tasks are read again when the page's rows change, not on every
    // change of its selection.
    void tasksReadWhenTheRowsChange()
    {
        FakePage page;
        PageState state;
        state.setPage(&page);
        QVERIFY(!state.hasTasks());

        page.tasks = {QVariantMap {{QStringLiteral("ID"), QStringLiteral("t1")}}};
        page.itemCount = 1;
        Q_EMIT page.itemCountChanged();
        QVERIFY(state.hasTasks());
        const int reads = page.taskReads;
        page.hasSelectedListItem = true;
        Q_EMIT page.changed();
        QCOMPARE(page.taskReads, reads);

        page.tasks.clear();
        Q_EMIT page.itemCountChanged();
        QVERIFY(!state.hasTasks());
        QCOMPARE(state.currentTasks().size(), 0);
    }

    // A page whose model can tell is not asked for its list of records (a
    // copy of every row); one that exports no tasks, or whose model cannot
    // tell, is.
    void tasksAskedOfTheModel_data()
    {
        QTest::addColumn<bool>("modelCanTell");
        QTest::addColumn<bool>("modelHasTasks");
        QTest::addColumn<bool>("exportsTasks");
        QTest::addColumn<bool>("pageHasTasks");
        QTest::addColumn<bool>("hasTasks");
        QTest::addColumn<bool>("listRead");
        QTest::newRow("the model lists a task") << true << true << true << false << true << false;
        QTest::newRow("the model lists none") << true << false << true << true << false << false;
        QTest::newRow("a page that exports no tasks") << true << true << false << false << false << true;
        QTest::newRow("a model that cannot tell") << false << false << true << true << true << true;
    }

    void tasksAskedOfTheModel()
    {
        QFETCH(bool, modelCanTell);
        QFETCH(bool, modelHasTasks);
        QFETCH(bool, exportsTasks);
        QFETCH(bool, pageHasTasks);
        QFETCH(bool, hasTasks);
        QFETCH(bool, listRead);
        FakeTaskModel taskModel;
        taskModel.tasks = modelHasTasks;
        QObject plainModel;
        FakePage page;
        page.model = modelCanTell ? static_cast<QObject *>(&taskModel) : &plainModel;
        page.exportsTasks = exportsTasks;
        page.itemCount = 1;
        if (pageHasTasks)
            page.tasks = {QVariantMap {{QStringLiteral("ID"), QStringLiteral("t1")}}};
        PageState state;
        state.setPage(&page);
        QCOMPARE(state.hasTasks(), hasTasks);
        QCOMPARE(page.taskReads > 0, listRead);
    }
};

QTEST_GUILESS_MAIN(TestPageState)
#include "tst_pagestate.moc"
