#include "listpagecontroller.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The window's content item as the pages hear it.
class Window : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void requestUp();
    void requestDown();
    void copyClicked();
    void cutClicked();
    void pasteClicked();
    void deleteClicked();
};

// A list page's command signals and its edit panel, noting what it was asked to show.
class Page : public QObject
{
    Q_OBJECT

public:
    QVariantList shown;

    Q_INVOKABLE void showEditPanel(const QVariant &kind, const QVariant &record)
    {
        shown.append(QVariant(QVariantList{kind, record}));
    }

Q_SIGNALS:
    void copyActionClicked();
    void cutActionClicked();
    void pasteActionClicked();
    void deleteActionClicked();
    void emptySpaceClicked();
};

// A row of the list (its wrapper and the row it loads), counting what was
// asked of it.
class Row : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentItemIndex MEMBER currentItemIndex)
    Q_PROPERTY(QVariant rowObject MEMBER rowObject)
    Q_PROPERTY(QObject *contentItem MEMBER contentItem)

public:
    QStringList calls;
    int currentItemIndex = -1;
    QVariant rowObject;
    QObject *contentItem = nullptr;

    Q_INVOKABLE void copy() { calls.append(QStringLiteral("copy")); }
    Q_INVOKABLE void cut() { calls.append(QStringLiteral("cut")); }
    Q_INVOKABLE void deleteItem() { calls.append(QStringLiteral("deleteItem")); }
    Q_INVOKABLE void saveChanges() { calls.append(QStringLiteral("saveChanges")); }
};

// The services a page hands over: the paste place answering as told, the
// clipboard, the popup layer and the usage events, noting the calls.
class Services : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap object MEMBER object)

public:
    QVariantMap object;
    QVariantMap outcome;
    QStringList calls;

    Q_INVOKABLE QVariantMap paste(const QVariantMap &record)
    {
        calls.append(QStringLiteral("paste ") + record.value(QStringLiteral("NAME")).toString());
        return outcome;
    }
    Q_INVOKABLE void showMessageDialog(const QString &title, const QString &message)
    {
        calls.append(title + QStringLiteral(": ") + message);
    }
    Q_INVOKABLE void showWriteError() { calls.append(QStringLiteral("write error")); }
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action)
    {
        calls.append(category + QLatin1Char('/') + action);
    }
};

class View : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex MEMBER currentIndex)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QObject *currentItem MEMBER currentItem)

public:
    int currentIndex = -1;
    int count = 0;
    QObject *currentItem = nullptr;
};

// A handler's sort model as far as the page follows it.
class Model : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void updated();
};

// A page with its list of four rows, hearing the window.
struct Fixture
{
    Fixture()
    {
        view.count = 4;
        controller.setPage(&page);
        controller.setCommandSource(&window);
        controller.setView(&view);
        controller.setReceivesCommands(true);
    }

    Window window;
    Page page;
    View view;
    ListPageController controller;
};

} // namespace

class TestListPageController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void upAndDown_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("receives");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("currentAfter");

        QTest::newRow("down from no row takes the first") << -1 << false << true << false << 0;
        QTest::newRow("down within the list") << 1 << false << true << false << 2;
        QTest::newRow("down stops at the last row") << 3 << false << true << false << 3;
        QTest::newRow("up within the list") << 2 << true << true << false << 1;
        QTest::newRow("up stops at the first row") << 0 << true << true << false << 0;
        QTest::newRow("up from no row stays without one") << -1 << true << true << false << -1;
        QTest::newRow("a page the user does not see stays") << 1 << false << false << false << 1;
        QTest::newRow("an open popup or edit panel holds the row") << 1 << true << true << true << 1;
    }

    void upAndDown()
    {
        QFETCH(int, current);
        QFETCH(bool, up);
        QFETCH(bool, receives);
        QFETCH(bool, blocked);
        QFETCH(int, currentAfter);
        Fixture f;
        f.view.currentIndex = current;
        f.controller.setReceivesCommands(receives);
        f.controller.setMovesBlocked(blocked);
        if (up)
            Q_EMIT f.window.requestUp();
        else
            Q_EMIT f.window.requestDown();
        QCOMPARE(f.view.currentIndex, currentAfter);
    }

    // The page's own stepping is not held back by what holds the window's keys.
    void stepIgnoresTheWindow()
    {
        Fixture f;
        f.view.currentIndex = 1;
        f.controller.setReceivesCommands(false);
        f.controller.setMovesBlocked(true);
        f.controller.step(1);
        QCOMPARE(f.view.currentIndex, 2);
        f.controller.step(-3);
        QCOMPARE(f.view.currentIndex, 2);
    }

    // The window's edit commands become the page's while it receives them;
    // the page's copy, cut and delete act on the current row.
    void editCommands_data()
    {
        QTest::addColumn<bool>("receives");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QStringList>("pageSignals");
        QTest::addColumn<QStringList>("rowCalls");

        const QStringList all{QStringLiteral("copy"), QStringLiteral("cut"), QStringLiteral("paste"),
                              QStringLiteral("delete")};
        QTest::newRow("a page the user sees acts on its current row")
            << true << true << all << QStringList{QStringLiteral("copy"), QStringLiteral("cut"), QStringLiteral("deleteItem")};
        QTest::newRow("without a current row the page still hears them") << true << false << all << QStringList{};
        QTest::newRow("a hidden page hears nothing") << false << true << QStringList{} << QStringList{};
    }

    void editCommands()
    {
        QFETCH(bool, receives);
        QFETCH(bool, hasRow);
        QFETCH(QStringList, pageSignals);
        QFETCH(QStringList, rowCalls);
        Fixture f;
        Row row;
        if (hasRow)
            f.view.currentItem = &row;
        f.controller.setReceivesCommands(receives);
        QStringList heard;
        connect(&f.page, &Page::copyActionClicked, this, [&heard] { heard.append(QStringLiteral("copy")); });
        connect(&f.page, &Page::cutActionClicked, this, [&heard] { heard.append(QStringLiteral("cut")); });
        connect(&f.page, &Page::pasteActionClicked, this, [&heard] { heard.append(QStringLiteral("paste")); });
        connect(&f.page, &Page::deleteActionClicked, this, [&heard] { heard.append(QStringLiteral("delete")); });
        Q_EMIT f.window.copyClicked();
        Q_EMIT f.window.cutClicked();
        Q_EMIT f.window.pasteClicked();
        Q_EMIT f.window.deleteClicked();
        QCOMPARE(heard, pageSignals);
        QCOMPARE(row.calls, rowCalls);
    }

    // A row's edit button: the row becomes current, the panel shows its
    // record, and the usage event says so.
    void openEditor()
    {
        Fixture f;
        Services analytics;
        f.controller.setProperty("analytics", QVariant::fromValue<QObject *>(&analytics));
        Row row;
        row.currentItemIndex = 2;
        row.rowObject = QVariantMap{{QStringLiteral("ID"), QStringLiteral("t2")}};
        f.controller.openEditor(&row, QStringLiteral("task"), QStringLiteral("ZB_TASK"));
        QCOMPARE(f.view.currentIndex, 2);
        QCOMPARE(f.page.shown, (QVariantList{QVariant(QVariantList{QStringLiteral("task"), row.rowObject})}));
        QCOMPARE(analytics.calls, QStringList{QStringLiteral("ZB_TASK/OPEN_EDIT_SCREEN")});
        f.controller.openEditor(nullptr, QStringLiteral("task"), QStringLiteral("ZB_TASK"));
        QCOMPARE(f.page.shown.size(), 1);
    }

    // The window's paste reaches the page, which writes the clipboard's
    // record into its place; the user reads why nothing was written.
    void paste_data()
    {
        QTest::addColumn<bool>("hasPlace");
        QTest::addColumn<QVariantMap>("outcome");
        QTest::addColumn<QStringList>("calls");

        const QString paste = QStringLiteral("paste Copied");
        QTest::newRow("written") << true << QVariantMap{{QStringLiteral("written"), true}} << QStringList{paste};
        QTest::newRow("refused: the reason is shown")
            << true << QVariantMap{{QStringLiteral("refused"), QStringLiteral("Only tasks.")}}
            << QStringList{paste, QStringLiteral("Paste error: Only tasks.")};
        QTest::newRow("the store failed: the write error is shown")
            << true << QVariantMap{{QStringLiteral("failed"), true}} << QStringList{paste, QStringLiteral("write error")};
        QTest::newRow("a page without a place takes nothing") << false << QVariantMap{} << QStringList{};
    }

    void paste()
    {
        QFETCH(bool, hasPlace);
        QFETCH(QVariantMap, outcome);
        QFETCH(QStringList, calls);
        Fixture f;
        Services services;
        services.object = {{QStringLiteral("NAME"), QStringLiteral("Copied")}};
        services.outcome = outcome;
        QObject *place = hasPlace ? &services : nullptr;
        f.controller.setProperty("pastePlace", QVariant::fromValue(place));
        f.controller.setProperty("clipboard", QVariant::fromValue<QObject *>(&services));
        f.controller.setProperty("popups", QVariant::fromValue<QObject *>(&services));
        Q_EMIT f.window.pasteClicked();
        QCOMPARE(services.calls, calls);
        QCOMPARE(f.controller.paste(), outcome.value(QStringLiteral("written")).toBool());
    }

    // A click beside the rows keeps what the current row was editing.
    void emptySpaceSavesTheCurrentRow()
    {
        Fixture f;
        Row wrapper;
        Row row;
        wrapper.contentItem = &row;
        Q_EMIT f.page.emptySpaceClicked();
        f.view.currentItem = &wrapper;
        Q_EMIT f.page.emptySpaceClicked();
        QCOMPARE(row.calls, QStringList{QStringLiteral("saveChanges")});
        QCOMPARE(wrapper.calls, QStringList{});
    }

    // A page the window no longer holds (a new window, a test's) is let go.
    void anotherWindowReplacesTheFirst()
    {
        Fixture f;
        Window other;
        f.view.currentIndex = 0;
        f.controller.setCommandSource(&other);
        Q_EMIT f.window.requestDown();
        QCOMPARE(f.view.currentIndex, 0);
        Q_EMIT other.requestDown();
        QCOMPARE(f.view.currentIndex, 1);
    }

    // What reads the rows is read again at each update of the model shown,
    // and when another model is shown; an old model is no longer heard.
    void modelUpdates()
    {
        ListPageController controller;
        QSignalSpy flips(&controller, &ListPageController::listModelUpdatedChanged);
        Model first;
        Model second;
        controller.setModel(&first);
        QCOMPARE(flips.count(), 1);
        const bool before = controller.listModelUpdated();
        Q_EMIT first.updated();
        QCOMPARE(flips.count(), 2);
        QCOMPARE(controller.listModelUpdated(), !before);
        controller.setModel(&first);
        QCOMPARE(flips.count(), 2);
        controller.setModel(&second);
        QCOMPARE(flips.count(), 3);
        Q_EMIT first.updated();
        QCOMPARE(flips.count(), 3);
        Q_EMIT second.updated();
        QCOMPARE(flips.count(), 4);
        controller.setModel(nullptr);
        QCOMPARE(flips.count(), 5);
    }
};

QTEST_GUILESS_MAIN(TestListPageController)
#include "tst_listpagecontroller.moc"
