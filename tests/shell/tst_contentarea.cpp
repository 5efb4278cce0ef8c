/*
 * Checks how ContentArea turns Esc, Return, the add, sync and export actions and the keyboard
 * shortcuts into requests, popups, usage events and exports. Each test gets a fresh area from
 * init, with its properties bound as the window would bind them and FakePopups, FakeSyncManager,
 * FakeAnalyticsManager, FakeExportHelper, a KeyboardHelper and a PageState handed in. Every
 * request signal of interest is recorded by name in m_asked, so a test compares ordered lists of
 * names rather than separate spies. cleanup deletes the area before the objects it points to.
 */
#include "contentarea.h"

#include "fakeanalyticsmanager.h"
#include "fakeexporthelper.h"
#include "fakesyncmanager.h"
#include "keyboardhelper.h"
#include "objectrecord.h"
#include "pagestate.h"
#include "popupmanager.h"
#include "section.h"
#include "sortmodel.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {
// Lets "Inbox"_q build a QString from UTF-8; size is the byte count of the literal without its
// terminator.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// A stand-in's calls as "name arg arg", a list argument by its length.
QStringList described(const QVariantList &calls)
{
    // Each call is a map with "name" and "args": sendEvent with ZB_BAR_ADD and CREATE_NEW_TASK
    // gives "sendEvent ZB_BAR_ADD CREATE_NEW_TASK", and printList with a two-task list, "Inbox"
    // and 0 gives "printList 2 Inbox 0".
    QStringList result;
    for (const QVariant &call : calls) {
        const QVariantMap map = call.toMap();
        QStringList words{map.value(QStringLiteral("name")).toString()};
        for (const QVariant &arg : map.value(QStringLiteral("args")).toList())
            words << (arg.userType() == QMetaType::QVariantList ? QString::number(arg.toList().size())
                                                                : arg.toString());
        result << words.join(QLatin1Char(' '));
    }
    return result;
}
} // namespace

// The popups: what was opened is recorded; Esc and Return are taken while
// a popup is said to be on top.
class FakePopups : public PopupManager
{
    Q_OBJECT

public:
    // What both dismissCurrentPopup and confirmCurrentPopup return; true plays a popup on top that
    // takes the key.
    bool takesKeys = false;
    QStringList calls;
    // Handed back by every showAddPopup, so the return value of addAction can be compared with its
    // address.
    QObject popup;

    QObject *showAddPopup(const QVariantMap &choice) override
    {
        // Only the choice's "popup" entry is recorded, e.g. "showAddPopup zelvoBoxTask".
        calls << QStringLiteral("showAddPopup ") + choice.value(QStringLiteral("popup")).toString();
        return &popup;
    }
    void showMessageDialog(const QString &title, const QString &text, const QJSValue &, const QString &) override
    {
        // Recorded as "title: text", e.g. "Print Error: No printers were found."; the callback and
        // the last string are not used.
        calls << title + QStringLiteral(": ") + text;
    }
    bool dismissCurrentPopup() override { return takesKeys; }
    bool confirmCurrentPopup() override { return takesKeys; }
};

class TestContentArea : public QObject
{
    Q_OBJECT

private:
    // These are created in init and deleted in cleanup, so no recorded calls pass from one test to
    // the next.
    FakePopups *m_popups = nullptr;
    FakeSyncManager *m_sync = nullptr;
    FakeAnalyticsManager *m_analytics = nullptr;
    FakeExportHelper *m_exporter = nullptr;
    KeyboardHelper *m_keyboard = nullptr;
    PageState *m_pageState = nullptr;
    ContentArea *m_area = nullptr;
    // What the area asked of the documents, by its signals, in order.
    QStringList m_asked;

    // The window's binding of one of the area's properties.
    void bind(const char *name, const QVariant &value) { QVERIFY2(m_area->setProperty(name, value), name); }
    // The window's binding of what a page state reads of the page.
    static void bindPage(PageState *state, const char *name, const QVariant &value)
    {
        // setProperty returns false for a name that is not a declared property, so a misspelt
        // binding shows up as a failure that names it.
        QVERIFY2(state->setProperty(name, value), name);
    }

    void hear(void (ContentArea::*signal)(), const QString &name)
    {
        // The lambda keeps its own copy of name and adds it to m_asked on each emission, for as
        // long as m_area lives.
        connect(m_area, signal, this, [this, name] { m_asked << name; });
    }

private Q_SLOTS:
    void init()
    {
        m_popups = new FakePopups;
        m_sync = new FakeSyncManager;
        m_analytics = new FakeAnalyticsManager;
        m_exporter = new FakeExportHelper;
        m_keyboard = new KeyboardHelper;
        m_pageState = new PageState;
        // The page state has a page before the area is handed it.
        bindPage(m_pageState, "hasPage", true);
        m_area = new ContentArea;
        // The default section is the inbox with the header "Inbox"; the header comes back as an
        // argument of every export call.
        bind("section", int(Section::ZelvoBox));
        bind("sectionHeader", "Inbox"_q);
        bind("available", true);
        bind("addAvailable", true);
        bind("pageState", QVariant::fromValue(m_pageState));
        bind("popups", QVariant::fromValue<PopupManager *>(m_popups));
        bind("sync", QVariant::fromValue<SyncManager *>(m_sync));
        bind("analytics", QVariant::fromValue<AnalyticsManager *>(m_analytics));
        bind("exporter", QVariant::fromValue<ExportHelper *>(m_exporter));
        // The keyboard is handed over by a method, not bound as a property, so keyboardReplaced
        // can swap it.
        m_area->setKeyboard(m_keyboard);
        // The window shows the section asked for.
        connect(m_area, &ContentArea::sectionRequested, m_area, [this](int section) {
            m_asked << QStringLiteral("section %1").arg(section);
            bind("section", section);
        });
        hear(&ContentArea::editPanelCloseRequested, QStringLiteral("closeEditPanel"));
        hear(&ContentArea::abortSearch, QStringLiteral("abortSearch"));
        hear(&ContentArea::selectionClearRequested, QStringLiteral("clearSelection"));
        hear(&ContentArea::treeSelectionClearRequested, QStringLiteral("clearTreeSelection"));
        hear(&ContentArea::syncTabRequested, QStringLiteral("syncTab"));
        hear(&ContentArea::zelvoBoxTaskRequested, QStringLiteral("addZelvoBoxTask"));
        hear(&ContentArea::projectRequested, QStringLiteral("addProject"));
        hear(&ContentArea::folderRequested, QStringLiteral("addFolder"));
        hear(&ContentArea::contextRequested, QStringLiteral("addContext"));
        hear(&ContentArea::propertiesRequested, QStringLiteral("properties"));
        hear(&ContentArea::requestSave, QStringLiteral("save"));
        hear(&ContentArea::requestSearch, QStringLiteral("search"));
    }

    void cleanup()
    {
        // The area goes first, while the objects it holds pointers to still exist.
        delete m_area;
        delete m_pageState;
        delete m_keyboard;
        delete m_exporter;
        delete m_analytics;
        delete m_sync;
        delete m_popups;
        // m_asked is a member, not recreated in init, so it is emptied here.
        m_asked.clear();
    }

    // Esc: a menu or popup that takes the key ends it; else the first of the
    // page's edit panel, the search, the rows' and the tree's selection.
    void escapeKey_data()
    {
        QTest::addColumn<bool>("popupTakes");
        QTest::addColumn<bool>("editActive");
        QTest::addColumn<bool>("searchActive");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("treeSelected");
        QTest::addColumn<QString>("done");

        // A popup that takes the key wins even with everything else active; an empty done means no
        // request at all.
        QTest::newRow("popup on top") << true << true << true << true << true << QString();
        QTest::newRow("edit panel before all") << false << true << true << true << true << "closeEditPanel"_q;
        // The search ends before either selection is let go.
        QTest::newRow("search before the selection") << false << false << true << true << true << "abortSearch"_q;
        QTest::newRow("rows' selection") << false << false << false << true << true << "clearSelection"_q;
        QTest::newRow("tree's selection") << false << false << false << false << true << "clearTreeSelection"_q;
        QTest::newRow("nothing to let go") << false << false << false << false << false << QString();
    }

    // Over the search its own edit panel closes alone; the page's panel
    // under it waits, and the search ends first.
    void escapeKeyOverSearch_data()
    {
        QTest::addColumn<bool>("searchPanel");
        QTest::addColumn<bool>("pagePanel");
        QTest::addColumn<QString>("done");

        // The search's own edit panel is open, so it closes even though the search is active.
        QTest::newRow("the search's panel") << true << false << "closeEditPanel"_q;
        // Only the page's panel is open under the search, so Esc ends the search and the panel
        // stays.
        QTest::newRow("the page's panel under the search") << false << true << "abortSearch"_q;
    }

    void escapeKeyOverSearch()
    {
        QFETCH(bool, searchPanel);
        QFETCH(bool, pagePanel);
        QFETCH(QString, done);

        PageState searchState;
        bindPage(&searchState, "hasPage", true);
        bindPage(&searchState, "editActive", searchPanel);
        bindPage(m_pageState, "editActive", pagePanel);
        // The search has its own page state, and its panel is read there and not in m_pageState.
        bind("searchPageState", QVariant::fromValue(&searchState));
        bind("searchShown", true);
        bind("searchActive", true);

        m_area->escapeKey();
        QCOMPARE(m_asked, QStringList({done}));
    }

    void escapeKey()
    {
        QFETCH(bool, popupTakes);
        QFETCH(bool, editActive);
        QFETCH(bool, searchActive);
        QFETCH(bool, selected);
        QFETCH(bool, treeSelected);
        QFETCH(QString, done);

        m_popups->takesKeys = popupTakes;
        bindPage(m_pageState, "editActive", editActive);
        bindPage(m_pageState, "hasSelection", selected);
        bindPage(m_pageState, "hasTreeSelection", treeSelected);
        bind("searchActive", searchActive);

        m_area->escapeKey();
        // At most one request per press: Esc does only the first thing that applies.
        QCOMPARE(m_asked, done.isEmpty() ? QStringList() : QStringList({done}));
    }

    // Return: the popup on top takes it, else the properties while they may be shown.
    void returnKey_data()
    {
        QTest::addColumn<bool>("popupTakes");
        QTest::addColumn<bool>("properties");
        QTest::addColumn<QStringList>("asked");

        // The popup takes Return, so the properties are not asked for, though they could be shown.
        QTest::newRow("popup takes it") << true << true << QStringList();
        QTest::newRow("properties") << false << true << QStringList({"properties"_q});
        // With propertiesAvailable false Return does nothing.
        QTest::newRow("no row selected") << false << false << QStringList();
    }

    void returnKey()
    {
        QFETCH(bool, popupTakes);
        QFETCH(bool, properties);
        QFETCH(QStringList, asked);
        m_popups->takesKeys = popupTakes;
        bind("propertiesAvailable", properties);
        m_area->returnKey();
        QCOMPARE(m_asked, asked);
    }

    // The add action opens what the section offers, with its usage event;
    // nothing while the rules forbid it.
    void addAction_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("searchShown");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("inbox") << true << int(Section::ZelvoBox) << false << QString()
                               << QStringList({"showAddPopup zelvoBoxTask"_q})
                               << QStringList({"sendEvent ZB_BAR_ADD CREATE_NEW_TASK"_q});
        // The search overlay shown over the projects still adds an inbox task, with the search
        // bar's event, so searchShown comes before the section.
        QTest::newRow("search overlay") << true << int(Section::Projects) << true << QString()
                                        << QStringList({"showAddPopup zelvoBoxTask"_q})
                                        << QStringList({"sendEvent SEARCH_BAR_ADD CREATE_NEW_TASK"_q});
        // In the projects with currentProjectId "p1" the project's own task popup opens.
        QTest::newRow("a project: its task")
            << true << int(Section::Projects) << false << "p1"_q << QStringList({"showAddPopup task"_q})
            << QStringList({"sendEvent PR_BAR_ADD CREATE_NEW_TASK"_q});
        // In the projects with no current project the project menu opens and no event is sent.
        QTest::newRow("a folder: the menu, no event") << true << int(Section::Projects) << false << QString()
                                                      << QStringList({"showAddPopup projectMenu"_q}) << QStringList();
        // addAvailable false: no popup, no event, and addAction returns null.
        QTest::newRow("not allowed") << false << int(Section::ZelvoBox) << false << QString() << QStringList()
                                     << QStringList();
    }

    void addAction()
    {
        QFETCH(bool, allowed);
        QFETCH(int, section);
        QFETCH(bool, searchShown);
        QFETCH(QString, projectId);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, events);
        bind("addAvailable", allowed);
        bind("section", section);
        bind("searchShown", searchShown);
        bindPage(m_pageState, "currentProjectId", projectId);

        QObject *popup = m_area->addAction();
        QCOMPARE(m_popups->calls, opened);
        QCOMPARE(described(m_analytics->calls()), events);
        // addAction hands back what showAddPopup returned, or null when nothing was opened.
        QCOMPARE(popup, allowed ? &m_popups->popup : nullptr);
    }

    // Signed out the account tab, once the settings page is shown; signed in
    // a synchronisation with messages.
    void syncAction()
    {
        // Signed out, the settings section is asked for at once, while the account tab request
        // comes only later, from the event loop.
        m_area->syncAction();
        QCOMPARE(m_area->property("section").toInt(), int(Section::Settings));
        QCOMPARE(m_asked, QStringList({QStringLiteral("section %1").arg(Section::Settings)}));
        // QTRY_COMPARE spins the event loop until the deferred syncTab request arrives or the time
        // runs out.
        QTRY_COMPARE(m_asked, QStringList({QStringLiteral("section %1").arg(Section::Settings), "syncTab"_q}));
        // Signed out, nothing is started on the sync manager.
        QCOMPARE(m_sync->calls(), QVariantList());

        m_asked.clear();
        m_sync->setLoggedIn(true);
        m_area->syncAction();
        // Signed in, no section is asked for; only the event and one start call follow.
        QCOMPARE(m_asked, QStringList());
        QCOMPARE(described(m_analytics->calls()), QStringList({"sendEvent BAR_SYNC PUSH"_q}));
        QCOMPARE(described(m_sync->calls()), QStringList({"start"_q}));
    }

    // The settings page left before it was laid out is not asked for its tab.
    void syncTabOnlyOnTheSettingsPage()
    {
        // openSyncTab asks for the settings section and defers the tab; another section is shown
        // before the deferred step runs.
        m_area->openSyncTab();
        m_area->showSection(Section::DailyPlan);
        // A call queued after the deferred one orders the events.
        bool after = false;
        QTimer::singleShot(0, this, [&after] { after = true; });
        QTRY_VERIFY(after);
        // syncTab is absent because the settings page was left before the deferred step ran.
        QCOMPARE(m_asked,
                 QStringList({QStringLiteral("section %1").arg(Section::Settings),
                              QStringLiteral("section %1").arg(Section::DailyPlan)}));
    }

    // The section already shown is not asked for again.
    void showSection()
    {
        // The inbox is bound in init, so asking for it again sends nothing.
        m_area->showSection(Section::ZelvoBox);
        QCOMPARE(m_asked, QStringList());
        m_area->showSection(Section::Contexts);
        QCOMPARE(m_asked, QStringList({QStringLiteral("section %1").arg(Section::Contexts)}));
    }

    void exports_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<bool>("printers");
        QTest::addColumn<QStringList>("exported");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("messages");

        // Two tasks are printed under the header "Inbox"; the last argument is 0 for print, 1 for
        // e-mail and 2 for PDF in these rows.
        QTest::newRow("print") << "printObjectList"_q << int(Section::ZelvoBox) << 2 << true
                               << QStringList({"printList 2 Inbox 0"_q}) << QStringList() << QStringList();
        // With no printers a message dialog comes instead and nothing is printed.
        QTest::newRow("print without printers")
            << "printObjectList"_q << int(Section::ZelvoBox) << 2 << false << QStringList() << QStringList()
            << QStringList({"Print Error: No printers were found."_q});
        // With no tasks nothing happens, not even the printer message, though no printers are
        // bound.
        QTest::newRow("print nothing") << "printObjectList"_q << int(Section::ZelvoBox) << 0 << false << QStringList()
                                       << QStringList() << QStringList();
        QTest::newRow("e-mail") << "sendObjectListViaEmail"_q << int(Section::DailyPlan) << 1 << true
                                << QStringList({"exportObjectsToEmail 1 Inbox 1"_q}) << QStringList() << QStringList();
        // Of the three commands only the PDF export sends an event; in the contexts it is
        // CO_BAR_SHARE.
        QTest::newRow("PDF with its event") << "exportObjectListToPdf"_q << int(Section::Contexts) << 3 << true
                                            << QStringList({"exportObjectsToPdf 3 Inbox 2"_q})
                                            << QStringList({"sendEvent CO_BAR_SHARE SHARE_LIST"_q}) << QStringList();
        // A PDF of no tasks sends neither the export nor its event.
        QTest::newRow("PDF of nothing") << "exportObjectListToPdf"_q << int(Section::Projects) << 0 << true
                                        << QStringList() << QStringList() << QStringList();
    }

    void exports()
    {
        QFETCH(QString, command);
        QFETCH(int, section);
        QFETCH(int, tasks);
        QFETCH(bool, printers);
        QFETCH(QStringList, exported);
        QFETCH(QStringList, events);
        QFETCH(QStringList, messages);
        bind("section", section);
        QVERIFY(m_exporter->setProperty("printersAvailable", printers));
        // The page's rows: the tasks and a project, which is never exported.
        QStandardItemModel rows;
        // The loop runs tasks + 1 times; the last row has no Period key, so with tasks = 2 there
        // are three rows but the export counts 2.
        for (int i = 0; i <= tasks; ++i) {
            QVariantMap record{{RecordKey::Id, QString::number(i)}};
            if (i < tasks)
                record.insert(RecordKey::Period, 0);
            auto *row = new QStandardItem;
            row->setData(record, SortModel::RecordRole);
            rows.appendRow(row);
        }
        SortModel sorted;
        sorted.setSourceModel(&rows);
        m_pageState->setModel(&sorted);
        bindPage(m_pageState, "exportsTasks", true);
        // itemCount is the full row count, the project included, yet the export lists only the
        // tasks.
        bindPage(m_pageState, "itemCount", rows.rowCount());

        // Maps each command name to the member function that the row runs through a member
        // pointer.
        const QHash<QString, void (ContentArea::*)()> commands{{QStringLiteral("printObjectList"),
                                                                &ContentArea::printObjectList},
                                                               {QStringLiteral("sendObjectListViaEmail"),
                                                                &ContentArea::sendObjectListViaEmail},
                                                               {QStringLiteral("exportObjectListToPdf"),
                                                                &ContentArea::exportObjectListToPdf}};
        (m_area->*commands.value(command))();
        QCOMPARE(described(m_exporter->calls()), exported);
        QCOMPARE(described(m_analytics->calls()), events);
        QCOMPARE(m_popups->calls, messages);
    }

    // The keyboard's own shortcuts, only while the window is not locked.
    void keyboard()
    {
        // Seven shortcuts give six named requests and one popup: one shortcut opens the inbox's
        // add popup instead of sending a signal.
        Q_EMIT m_keyboard->saveRequested();
        Q_EMIT m_keyboard->searchRequested();
        Q_EMIT m_keyboard->newTaskRequested();
        Q_EMIT m_keyboard->newZelvoBoxTaskRequested();
        Q_EMIT m_keyboard->newProjectRequested();
        Q_EMIT m_keyboard->newFolderRequested();
        Q_EMIT m_keyboard->newContextRequested();
        QCOMPARE(m_asked,
                 QStringList(
                     {"save"_q, "search"_q, "addZelvoBoxTask"_q, "addProject"_q, "addFolder"_q, "addContext"_q}));
        QCOMPARE(m_popups->calls, QStringList({"showAddPopup zelvoBoxTask"_q}));

        m_asked.clear();
        m_popups->calls.clear();
        // With the window locked none of the shortcuts gives a request or a popup.
        bind("available", false);
        Q_EMIT m_keyboard->saveRequested();
        Q_EMIT m_keyboard->newTaskRequested();
        Q_EMIT m_keyboard->newContextRequested();
        QCOMPARE(m_asked, QStringList());
        QCOMPARE(m_popups->calls, QStringList());
    }

    // A keyboard handed over replaces the one heard before.
    void keyboardReplaced()
    {
        KeyboardHelper other;
        // The area stops hearing m_keyboard once another keyboard is handed over, so its save
        // shortcut is ignored.
        m_area->setKeyboard(&other);
        Q_EMIT m_keyboard->saveRequested();
        QCOMPARE(m_asked, QStringList());
        Q_EMIT other.saveRequested();
        QCOMPARE(m_asked, QStringList({"save"_q}));
        // Handed back to none before other, a local, is destroyed at the end of the test.
        m_area->setKeyboard(nullptr);
    }
};

QTEST_MAIN(TestContentArea)
#include "tst_contentarea.moc"
