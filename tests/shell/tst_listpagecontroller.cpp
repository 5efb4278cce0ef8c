#include "listpagecontroller.h"

#include "../domain/storefixture.h"
#include "clipboard.h"
#include "contentarea.h"
#include "databasecore.h"
#include "listmodel.h"
#include "pasteplace.h"
#include "predefineddatahelper.h"
#include "sortmodel.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// A project's tasks as a page shows them: the store's rows under the sort
// model, read again as the page's follower would after a change.
struct Page
{
    explicit Page(const QString &projectId)
        : rows([projectId] { return StoreFixture::store()->getProjectTasks(projectId); }),
          controller(nullptr, StoreFixture::store(), PredefinedDataHelper::instance())
    {
        sorted.setSourceModel(&rows);
        sorted.update();
        controller.setModel(&sorted);
        controller.setCommandSource(&window);
        controller.setReceivesCommands(true);
    }

    QString idAt(int row) const { return sorted.getObjectIdByIndex(row); }

    ListModel rows;
    SortModel sorted;
    ContentArea window;
    ListPageController controller;
};

bool removeTask(const QString &id)
{
    return StoreFixture::updateTask(id, {{RecordKey::State, int(DeletedObjectState)}});
}

// How the record the edit panel shows goes.
enum class Removal { Command, Sync, Project };

} // namespace

Q_DECLARE_METATYPE(Removal)

class TestListPageController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        StoreFixture::renew(m_fixture);
        m_project = StoreFixture::createProject(QStringLiteral("Garden"));
        m_other = StoreFixture::createProject(QStringLiteral("Kitchen"));
        // Named so that the order is theirs: no dates, names in order.
        for (const QString &name : {QStringLiteral("A roses"), QStringLiteral("B tulips"), QStringLiteral("C lilies")})
            m_tasks.append(StoreFixture::createTask(name, m_project));
    }

    void cleanup() { m_tasks.clear(); }

    // A click, up and down choose the record; the choice is told as the row
    // the list is to show.
    void choosing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("end");
        QTest::newRow("down from none reaches the first") << -1 << 1 << 0;
        QTest::newRow("up from none stays none") << -1 << -1 << -1;
        QTest::newRow("down") << 0 << 1 << 1;
        QTest::newRow("up") << 2 << -1 << 1;
        QTest::newRow("down past the last stays") << 2 << 1 << 2;
        QTest::newRow("up past the first stays") << 0 << -1 << 0;
    }

    void choosing()
    {
        QFETCH(int, start);
        QFETCH(int, rows);
        QFETCH(int, end);
        Page page(m_project);
        page.controller.viewMoved(start);
        QSignalSpy moved(&page.controller, &ListPageController::selectionMoved);
        Q_EMIT rows > 0 ? page.window.requestDown() : page.window.requestUp();
        QCOMPARE(page.controller.currentIndex(), end);
        QCOMPARE(page.controller.currentRecordId(), end < 0 ? QString() : page.idAt(end));
        if (end != start)
            QCOMPARE(moved.value(0).value(0).toInt(), end);
        page.controller.setMovesBlocked(true);
        Q_EMIT page.window.requestUp();
        Q_EMIT page.window.requestDown();
        QCOMPARE(page.controller.currentIndex(), end);
    }

    // A row of the page's own without a record ("No context") is walked
    // through with up and down: it is current, with no record to act on.
    void aRowWithoutRecord()
    {
        QStandardItemModel model;
        for (const QVariantMap &record : {QVariantMap{{RecordKey::Name, QStringLiteral("No context")}},
                                          QVariantMap{{RecordKey::Id, m_tasks.at(0)}}}) {
            auto *item = new QStandardItem;
            item->setData(record, SortModel::RecordRole);
            model.appendRow(item);
        }
        ContentArea window;
        ListPageController controller(nullptr, StoreFixture::store(), PredefinedDataHelper::instance());
        controller.setModel(&model);
        controller.setCommandSource(&window);
        controller.setReceivesCommands(true);
        Q_EMIT window.requestDown();
        QCOMPARE(controller.currentIndex(), 0);
        QCOMPARE(controller.currentRecordId(), QString());
        QVERIFY(controller.currentRecord().isEmpty());
        Q_EMIT window.requestDown();
        QCOMPARE(controller.currentIndex(), 1);
        QCOMPARE(controller.currentRecordId(), m_tasks.at(0));
        Q_EMIT window.requestUp();
        QCOMPARE(controller.currentIndex(), 0);
        QCOMPARE(controller.currentRecordId(), QString());
    }

    // The current record follows its record when the rows are read again,
    // and the row that takes a record's place when it leaves the list.
    void following_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("then");
        QTest::newRow("a task sorted above it") << 1 << "add above"
                                                << "B tulips";
        QTest::newRow("the record renamed to the end") << 0 << "rename to the end"
                                                       << "Z roses";
        QTest::newRow("the middle record removed") << 1 << "remove"
                                                   << "C lilies";
        QTest::newRow("the last record removed") << 2 << "remove"
                                                 << "B tulips";
        QTest::newRow("the record moved to another project") << 1 << "move away"
                                                             << "C lilies";
        QTest::newRow("another record removed") << 2 << "remove the first"
                                                << "C lilies";
    }

    void following()
    {
        QFETCH(int, current);
        QFETCH(QString, change);
        QFETCH(QString, then);
        Page page(m_project);
        page.controller.viewMoved(current);
        const QString id = page.controller.currentRecordId();
        QVERIFY(!id.isEmpty());
        if (change == QLatin1String("add above"))
            StoreFixture::createTask(QStringLiteral("A asters"), m_project);
        else if (change == QLatin1String("rename to the end"))
            QVERIFY(StoreFixture::updateTask(id, {{RecordKey::Name, then}}));
        else if (change == QLatin1String("remove"))
            QVERIFY(removeTask(id));
        else if (change == QLatin1String("move away"))
            QVERIFY(StoreFixture::updateTask(id, {{RecordKey::Parent, m_other}}));
        else
            QVERIFY(removeTask(m_tasks.first()));
        QSignalSpy moved(&page.controller, &ListPageController::selectionMoved);
        page.sorted.update();
        QTRY_VERIFY(!moved.isEmpty());
        const int row = page.controller.currentIndex();
        QCOMPARE(moved.last().value(0).toInt(), row);
        QCOMPARE(page.controller.currentRecord().value(RecordKey::Name).toString(), then);
        QCOMPARE(page.controller.currentRecordId(), page.idAt(row));
    }

    // The list lays out the rows' changes it had pending while the page
    // shows the record it follows to (the edit panel made anew), and reports
    // the row its own current row went to: the record followed stays, and
    // the list is told its row.
    void aListReportingItsOldRowWhileTheFollowIsToldIsNoChoice()
    {
        Page page(m_project);
        page.controller.viewMoved(1);
        QVERIFY(removeTask(m_tasks.at(1)));
        QSignalSpy moved(&page.controller, &ListPageController::selectionMoved);
        connect(&page.controller, &ListPageController::currentChanged, &page.controller,
                [&page] { page.controller.viewMoved(0); });
        page.sorted.update();
        QTRY_VERIFY(!moved.isEmpty());
        QCOMPARE(page.controller.currentRecordId(), m_tasks.at(2));
        QCOMPARE(moved.last().value(0).toInt(), page.controller.currentIndex());
        QCOMPARE(page.idAt(page.controller.currentIndex()), m_tasks.at(2));
    }

    void theLastRecordRemovedLeavesNone()
    {
        const QString lone = StoreFixture::createTask(QStringLiteral("Mow"), m_other);
        Page page(m_other);
        page.controller.selectRecord(lone);
        QCOMPARE(page.controller.currentRecordId(), lone);
        QVERIFY(removeTask(lone));
        QSignalSpy moved(&page.controller, &ListPageController::selectionMoved);
        page.sorted.update();
        QTRY_COMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).value(0).toInt(), -1);
        QCOMPARE(page.controller.currentRecordId(), QString());
    }

    // Between a removal and the follow after it, the commands find nothing:
    // the removed record is never handed on.
    void aRemovedRecordIsNeverHandedOn()
    {
        Page page(m_project);
        page.controller.selectRecord(m_tasks.at(1));
        QCOMPARE(page.controller.currentRecord().value(RecordKey::Id).toString(), m_tasks.at(1));
        QVERIFY(removeTask(m_tasks.at(1)));
        QCOMPARE(page.controller.currentRecord(), QVariantMap());
        QSignalSpy editor(&page.controller, &ListPageController::editorRequested);
        page.controller.openEditor({{RecordKey::Id, m_tasks.at(1)}}, QStringLiteral("task"));
        QVERIFY(editor.isEmpty());
    }

    // The window's edit commands reach the page only while it receives them.
    void commands_data()
    {
        QTest::addColumn<bool>("receives");
        QTest::newRow("receiving") << true;
        QTest::newRow("not receiving") << false;
    }

    void commands()
    {
        QFETCH(bool, receives);
        Page page(m_project);
        page.controller.setReceivesCommands(receives);
        QSignalSpy copy(&page.controller, &ListPageController::copyRequested);
        QSignalSpy cut(&page.controller, &ListPageController::cutRequested);
        QSignalSpy remove(&page.controller, &ListPageController::deleteRequested);
        QSignalSpy paste(&page.controller, &ListPageController::pasteRequested);
        Q_EMIT page.window.copyClicked();
        Q_EMIT page.window.cutClicked();
        Q_EMIT page.window.deleteClicked();
        Q_EMIT page.window.pasteClicked();
        for (const QSignalSpy *spy : {&copy, &cut, &remove, &paste})
            QCOMPARE(spy->count(), receives ? 1 : 0);
    }

    // What the window's menu asks of the current record.
    void currentKinds()
    {
        Page page(m_project);
        QVERIFY(!page.controller.currentIsTask());
        QVERIFY(!page.controller.currentEditable());
        page.controller.select(0);
        QVERIFY(page.controller.currentIsTask());
        QVERIFY(!page.controller.currentIsRepeated());
        QVERIFY(page.controller.currentEditable());
    }

    // A row's edit button: its record becomes current and the page is asked
    // to show the record as the store holds it.
    void openEditor()
    {
        Page page(m_project);
        QSignalSpy editor(&page.controller, &ListPageController::editorRequested);
        QVERIFY(StoreFixture::updateTask(m_tasks.at(2), {{RecordKey::Memo, QStringLiteral("fresh")}}));
        page.controller.openEditor({{RecordKey::Id, m_tasks.at(2)}, {RecordKey::Memo, QStringLiteral("stale")}},
                                   QStringLiteral("task"));
        QCOMPARE(page.controller.currentRecordId(), m_tasks.at(2));
        QCOMPARE(editor.count(), 1);
        QCOMPARE(editor.at(0).at(0).toString(), QStringLiteral("task"));
        QCOMPARE(editor.at(0).at(1).toMap().value(RecordKey::Memo).toString(), QStringLiteral("fresh"));
    }

    // The panel's record removed, by a command, by a synchronisation that
    // wrote the file and had the rows read again, or with its project (a page
    // hidden behind another reads its rows again only when shown): told once.

    void editedRecordRemoved_data()
    {
        QTest::addColumn<Removal>("removal");
        QTest::newRow("by a command") << Removal::Command;
        QTest::newRow("by a synchronisation") << Removal::Sync;
        QTest::newRow("with its project") << Removal::Project;
    }

    void editedRecordRemoved()
    {
        QFETCH(Removal, removal);
        Page page(m_project);
        page.controller.setEditedRecordId(m_tasks.at(1));
        QSignalSpy removed(&page.controller, &ListPageController::editedRecordRemoved);
        QVERIFY(StoreFixture::updateTask(m_tasks.at(0), {{RecordKey::Memo, QStringLiteral("x")}}));
        QVERIFY(StoreFixture::updateProject(m_other, {{RecordKey::Name, QStringLiteral("Pantry")}}));
        QVERIFY(removed.isEmpty());
        switch (removal) {
        case Removal::Command:
            QVERIFY(removeTask(m_tasks.at(1)));
            break;
        case Removal::Sync:
            QVERIFY(
                StoreFixture::store()->core()->executeQuery(QStringLiteral("UPDATE TASK SET STATE = 1 WHERE ID = ?"),
                                                            {m_tasks.at(1)}));
            StoreFixture::store()->updateTasksCache({m_tasks.at(1)});
            QVERIFY(removed.isEmpty());
            page.sorted.update();
            break;
        case Removal::Project:
            QVERIFY(StoreFixture::updateProject(m_project, {{RecordKey::State, int(DeletedObjectState)}}));
            break;
        }
        QCOMPARE(removed.count(), 1);
        QCOMPARE(page.controller.editedRecordId(), QString());
        page.sorted.update();
        QCOMPARE(removed.count(), 1);
    }

    // The clipboard's record goes to the paste place; a refusal is told for
    // the page to show, and nothing copied says nothing.
    void paste()
    {
        Page page(m_project);
        Clipboard clipboard;
        PastePlace place;
        place.setParentId(m_other);
        page.controller.setClipboard(&clipboard);
        page.controller.setPastePlace(&place);
        QSignalSpy refused(&page.controller, &ListPageController::pasteRefused);
        QSignalSpy failed(&page.controller, &ListPageController::writeFailed);
        QVERIFY(!page.controller.paste());
        QVERIFY(refused.isEmpty());
        clipboard.setObject(*StoreFixture::store()->getProjectById(m_project));
        QVERIFY(!page.controller.paste());
        QCOMPARE(refused.count(), 1);
        QVERIFY(!refused.at(0).at(1).toString().isEmpty());
        QVERIFY(failed.isEmpty());
    }

    void modelUpdatesFlip()
    {
        Page page(m_project);
        const bool before = page.controller.listModelUpdated();
        page.sorted.update();
        QCOMPARE(page.controller.listModelUpdated(), !before);
    }

private:
    std::unique_ptr<StoreFixture> m_fixture;
    QString m_project;
    QString m_other;
    QStringList m_tasks;
};

QTEST_MAIN(TestListPageController)
#include "tst_listpagecontroller.moc"
