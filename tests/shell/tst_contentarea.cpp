#include "contentarea.h"

#include "pagestate.h"
#include "section.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The page shown, as far as the commands read and call it.
class FakePage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEditActive MEMBER editActive)
    Q_PROPERTY(bool hasSelectedListItem MEMBER selected)
    Q_PROPERTY(bool hasSelectedTreeItem MEMBER treeSelected)
    Q_PROPERTY(QString sectionHeader MEMBER header)
    Q_PROPERTY(QString currentProjectId MEMBER projectId)

public:
    explicit FakePage(QStringList *calls)
        : m_calls(calls)
    {
    }

    bool editActive = false;
    bool selected = false;
    bool treeSelected = false;
    QString header = QStringLiteral("Inbox");
    QString projectId;
    QVariantList tasks;

public Q_SLOTS:
    void hideEditPanel() { *m_calls << QStringLiteral("hideEditPanel"); }
    void clearItemsSelection() { *m_calls << QStringLiteral("clearItemsSelection"); }
    void clearTreeItemsSelection() { *m_calls << QStringLiteral("clearTreeItemsSelection"); }
    void openSyncTab() { *m_calls << QStringLiteral("openSyncTab"); }
    QVariant getCurrentTasks() { return tasks; }

private:
    QStringList *m_calls;
};

// The side panel, the rules, an action, the popup helper and the services:
// each records what it is asked in one list, in order.
class FakeWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex MEMBER currentIndex)
    Q_PROPERTY(bool available MEMBER available)
    Q_PROPERTY(bool addAction MEMBER addAction)
    Q_PROPERTY(bool properties MEMBER properties)
    Q_PROPERTY(bool loggedIn MEMBER loggedIn)

public:
    int currentIndex = Section::ZelvoBox;
    bool available = true;
    bool addAction = true;
    bool properties = false;
    bool loggedIn = false;
    bool popupTakesKeys = false;
    bool printers = true;
    QStringList calls;
    QObject popup;

public Q_SLOTS:
    QObject *showAddPopup(const QVariantMap &choice)
    {
        calls << QStringLiteral("showAddPopup ") + choice.value(QStringLiteral("popup")).toString();
        return &popup;
    }
    bool dismissCurrentPopup() { return popupTakesKeys; }
    bool confirmCurrentPopup() { return popupTakesKeys; }
    void showMessageDialog(const QString &title, const QString &text) { calls << title + QStringLiteral(": ") + text; }
    void sendEvent(const QString &category, const QString &action) { calls << category + QLatin1Char('/') + action; }
    void start() { calls << QStringLiteral("start"); }
    bool hasAvailablePrinters() { return printers; }
    void printList(const QVariantList &tasks, const QString &header, int type) { exported("printList", tasks, header, type); }
    void exportObjectsToEmail(const QVariantList &tasks, const QString &header, int type)
    {
        exported("exportObjectsToEmail", tasks, header, type);
    }
    void exportObjectsToPdf(const QVariantList &tasks, const QString &header, int type)
    {
        exported("exportObjectsToPdf", tasks, header, type);
    }

Q_SIGNALS:
    void saveRequested();
    void searchRequested();
    void newTaskRequested();
    void newZelvoBoxTaskRequested();
    void newProjectRequested();
    void newFolderRequested();
    void newContextRequested();

private:
    void exported(const char *name, const QVariantList &tasks, const QString &header, int type)
    {
        calls << QStringLiteral("%1 %2 tasks, %3, type %4").arg(QLatin1String(name)).arg(tasks.size()).arg(header).arg(type);
    }
};

// The window's actions; a triggered one records its name with the window's calls.
class FakeActions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *addZelvoBoxTask READ action CONSTANT)
    Q_PROPERTY(QObject *addProject READ action CONSTANT)
    Q_PROPERTY(QObject *addFolder READ action CONSTANT)
    Q_PROPERTY(QObject *addContext READ action CONSTANT)
    Q_PROPERTY(QObject *properties READ action CONSTANT)

public:
    explicit FakeActions(QStringList *calls)
        : m_calls(calls)
    {
    }

    QObject *action() { return this; }

public Q_SLOTS:
    void trigger() { *m_calls << QStringLiteral("trigger"); }

private:
    QStringList *m_calls;
};

class TestContentArea : public QObject
{
    Q_OBJECT

private:
    FakeWindow *m_window = nullptr;
    FakePage *m_page = nullptr;
    FakeActions *m_actions = nullptr;
    PageState *m_pageState = nullptr;
    ContentArea *m_area = nullptr;

private Q_SLOTS:
    void init()
    {
        m_window = new FakeWindow;
        m_page = new FakePage(&m_window->calls);
        m_actions = new FakeActions(&m_window->calls);
        m_pageState = new PageState;
        m_pageState->setPage(m_page);
        m_area = new ContentArea;
        for (const char *part : {"sidePanel", "popups", "commands", "sync", "analytics", "exporter"})
            m_area->setProperty(part, QVariant::fromValue<QObject *>(m_window));
        m_area->setProperty("actions", QVariant::fromValue<QObject *>(m_actions));
        m_area->setProperty("page", QVariant::fromValue<QObject *>(m_page));
        m_area->setProperty("pageState", QVariant::fromValue(m_pageState));
        m_area->setKeyboard(m_window);
    }

    void cleanup()
    {
        delete m_area;
        delete m_pageState;
        delete m_page;
        delete m_actions;
        delete m_window;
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

        QTest::newRow("popup on top") << true << true << true << true << true << QString();
        QTest::newRow("edit panel before all") << false << true << true << true << true << "hideEditPanel"_q;
        QTest::newRow("search before the selection") << false << false << true << true << true << "abortSearch"_q;
        QTest::newRow("rows' selection") << false << false << false << true << true << "clearItemsSelection"_q;
        QTest::newRow("tree's selection") << false << false << false << false << true << "clearTreeItemsSelection"_q;
        QTest::newRow("nothing to let go") << false << false << false << false << false << QString();
    }

    void escapeKey()
    {
        QFETCH(bool, popupTakes);
        QFETCH(bool, editActive);
        QFETCH(bool, searchActive);
        QFETCH(bool, selected);
        QFETCH(bool, treeSelected);
        QFETCH(QString, done);

        m_window->popupTakesKeys = popupTakes;
        m_page->editActive = editActive;
        m_page->selected = selected;
        m_page->treeSelected = treeSelected;
        m_area->setProperty("searchActive", searchActive);
        connect(m_area, &ContentArea::abortSearch, m_window, [this] { m_window->calls << QStringLiteral("abortSearch"); });

        m_area->escapeKey();
        QCOMPARE(m_window->calls, done.isEmpty() ? QStringList() : QStringList({done}));
    }

    // Return: the popup on top takes it, else the properties while they may be shown.
    void returnKey_data()
    {
        QTest::addColumn<bool>("popupTakes");
        QTest::addColumn<bool>("properties");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("popup takes it") << true << true << QStringList();
        QTest::newRow("properties") << false << true << QStringList({"trigger"_q});
        QTest::newRow("no row selected") << false << false << QStringList();
    }

    void returnKey()
    {
        QFETCH(bool, popupTakes);
        QFETCH(bool, properties);
        QFETCH(QStringList, calls);
        m_window->popupTakesKeys = popupTakes;
        m_window->properties = properties;
        m_area->returnKey();
        QCOMPARE(m_window->calls, calls);
    }

    // The add action opens what the section offers, with its usage event;
    // nothing while the rules forbid it.
    void addAction_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("searchShown");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("inbox") << true << int(Section::ZelvoBox) << false << QString()
                               << QStringList({"showAddPopup zelvoBoxTask"_q, "ZB_BAR_ADD/CREATE_NEW_TASK"_q});
        QTest::newRow("search overlay") << true << int(Section::Projects) << true << QString()
                                        << QStringList({"showAddPopup zelvoBoxTask"_q, "SEARCH_BAR_ADD/CREATE_NEW_TASK"_q});
        QTest::newRow("a project: its task") << true << int(Section::Projects) << false << "p1"_q
                                             << QStringList({"showAddPopup task"_q, "PR_BAR_ADD/CREATE_NEW_TASK"_q});
        QTest::newRow("a folder: the menu, no event") << true << int(Section::Projects) << false << QString()
                                                      << QStringList({"showAddPopup projectMenu"_q});
        QTest::newRow("not allowed") << false << int(Section::ZelvoBox) << false << QString() << QStringList();
    }

    void addAction()
    {
        QFETCH(bool, allowed);
        QFETCH(int, section);
        QFETCH(bool, searchShown);
        QFETCH(QString, projectId);
        QFETCH(QStringList, calls);
        m_window->addAction = allowed;
        m_window->currentIndex = section;
        m_area->setProperty("searchShown", searchShown);
        m_page->projectId = projectId;

        const QVariant opened = m_area->addAction();
        QCOMPARE(m_window->calls, calls);
        QCOMPARE(opened.value<QObject *>(), allowed ? &m_window->popup : nullptr);
    }

    // Signed out the account tab, once the settings page is shown; signed in
    // a synchronisation with messages.
    void syncAction()
    {
        m_area->syncAction();
        QCOMPARE(m_window->currentIndex, int(Section::Settings));
        QCOMPARE(m_window->calls, QStringList());
        QTRY_COMPARE(m_window->calls, QStringList({"openSyncTab"_q}));

        m_window->calls.clear();
        m_window->loggedIn = true;
        m_area->syncAction();
        QCOMPARE(m_window->calls, QStringList({"BAR_SYNC/PUSH"_q, "start"_q}));
    }

    // The settings page left before it was laid out is not asked for its tab.
    void syncTabOnlyOnTheSettingsPage()
    {
        m_area->openSyncTab();
        m_area->showSection(Section::DailyPlan);
        // A call queued after the deferred one orders the events.
        bool after = false;
        QTimer::singleShot(0, this, [&after] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(m_window->calls, QStringList());
    }

    void exports_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<bool>("printers");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("print") << "printObjectList"_q << int(Section::ZelvoBox) << 2 << true
                               << QStringList({"printList 2 tasks, Inbox, type 0"_q});
        QTest::newRow("print without printers") << "printObjectList"_q << int(Section::ZelvoBox) << 2 << false
                                                << QStringList({"Print Error: No printers were found."_q});
        QTest::newRow("print nothing") << "printObjectList"_q << int(Section::ZelvoBox) << 0 << false << QStringList();
        QTest::newRow("e-mail") << "sendObjectListViaEmail"_q << int(Section::DailyPlan) << 1 << true
                                << QStringList({"exportObjectsToEmail 1 tasks, Inbox, type 1"_q});
        QTest::newRow("PDF with its event") << "exportObjectListToPdf"_q << int(Section::Contexts) << 3 << true
                                            << QStringList({"CO_BAR_SHARE/SHARE_LIST"_q,
                                                            "exportObjectsToPdf 3 tasks, Inbox, type 2"_q});
        QTest::newRow("PDF of nothing") << "exportObjectListToPdf"_q << int(Section::Projects) << 0 << true
                                        << QStringList();
    }

    void exports()
    {
        QFETCH(QString, command);
        QFETCH(int, section);
        QFETCH(int, tasks);
        QFETCH(bool, printers);
        QFETCH(QStringList, calls);
        m_window->currentIndex = section;
        m_window->printers = printers;
        for (int i = 0; i < tasks; ++i)
            m_page->tasks.append(QVariantMap{{QStringLiteral("ID"), QString::number(i)}});
        QVERIFY(QMetaObject::invokeMethod(m_area, command.toLatin1().constData()));
        QCOMPARE(m_window->calls, calls);
    }

    // The keyboard's own shortcuts, only while the window is not locked.
    void keyboard()
    {
        QSignalSpy saved(m_area, &ContentArea::requestSave);
        QSignalSpy searched(m_area, &ContentArea::requestSearch);
        Q_EMIT m_window->saveRequested();
        Q_EMIT m_window->searchRequested();
        Q_EMIT m_window->newTaskRequested();
        Q_EMIT m_window->newProjectRequested();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(searched.count(), 1);
        QCOMPARE(m_window->calls,
                 QStringList({"showAddPopup zelvoBoxTask"_q, "ZB_BAR_ADD/CREATE_NEW_TASK"_q, "trigger"_q}));

        m_window->calls.clear();
        m_window->available = false;
        Q_EMIT m_window->saveRequested();
        Q_EMIT m_window->newTaskRequested();
        Q_EMIT m_window->newContextRequested();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(m_window->calls, QStringList());
    }
};

QTEST_MAIN(TestContentArea)
#include "tst_contentarea.moc"
