#include "subpagestack.h"

#include "navigationhistory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

namespace {

QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// The window's tool bar: its back and forward buttons.
class FakeBar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool backButtonEnabled MEMBER backButtonEnabled)
    Q_PROPERTY(bool forwardButtonEnabled MEMBER forwardButtonEnabled)

public:
    bool backButtonEnabled = true;
    bool forwardButtonEnabled = true;

Q_SIGNALS:
    void backButtonClicked();
    void forwardButtonClicked();
};

// A page with a stack view and three sub-pages, as the account page has.
const char *pageDocument = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
Item {
    width: 300
    height: 200
    readonly property alias view: view
    property Component start: Component { Item { objectName: "start" } }
    property Component login: Component { Item { objectName: "login" } }
    property Component reset: Component { Item { objectName: "reset" } }
    StackView { id: view; anchors.fill: parent }
}
)";

} // namespace

// The sub-pages of the account page, walked with the tool bar.
class TestSubPageStack : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_page;
    QQuickItem *m_view = nullptr;
    std::unique_ptr<FakeBar> m_bar;
    std::unique_ptr<NavigationHistory> m_history;

    // A stack over the page's view and the history, and the tool bar's
    // buttons when it is given them.
    void wire(SubPageStack &steps, FakeBar *bar)
    {
        steps.setView(m_view);
        steps.setHistory(m_history.get());
        if (bar)
            steps.setBar(bar);
    }

    QJSValue page(const char *name) { return m_engine.newQObject(m_page->property(name).value<QObject *>()); }

    QString shown() const
    {
        const auto *item = m_view->property("currentItem").value<QObject *>();
        return item ? item->objectName() : QString();
    }

    int depth() const { return m_view->property("depth").toInt(); }

private Q_SLOTS:
    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(pageDocument, QUrl());
        m_page.reset(component.create());
        QVERIFY2(m_page, qPrintable(component.errorString()));
        m_view = m_page->property("view").value<QQuickItem *>();
        QVERIFY(m_view);
        m_bar = std::make_unique<FakeBar>();
        m_history = std::make_unique<NavigationHistory>();
    }

    void cleanup()
    {
        m_history.reset();
        m_bar.reset();
        m_page.reset();
    }

    // GIVEN the start and two sub-pages opened from it, WHEN the user walks
    // back and forward, THEN the stack and the buttons follow, and a walk
    // past either end does nothing.
    void walkedWithTheBar()
    {
        FakeBar &bar = *m_bar;
        SubPageStack steps;
        wire(steps, &bar);
        steps.restart(page("start"));
        QCOMPARE(depth(), 1);
        QVERIFY(!bar.backButtonEnabled);
        QVERIFY(!bar.forwardButtonEnabled);

        steps.push(page("login"));
        steps.push(page("reset"));
        QCOMPARE(shown(), "reset"_q);
        QVERIFY(bar.backButtonEnabled);
        QVERIFY(!bar.forwardButtonEnabled);

        Q_EMIT bar.backButtonClicked();
        QCOMPARE(shown(), "login"_q);
        QVERIFY(bar.forwardButtonEnabled);
        Q_EMIT bar.backButtonClicked();
        QCOMPARE(shown(), "start"_q);
        QVERIFY(!bar.backButtonEnabled);
        Q_EMIT bar.backButtonClicked();
        QCOMPARE(depth(), 1);

        Q_EMIT bar.forwardButtonClicked();
        Q_EMIT bar.forwardButtonClicked();
        QCOMPARE(shown(), "reset"_q);
        QCOMPARE(depth(), 3);
        QVERIFY(!bar.forwardButtonEnabled);
        Q_EMIT bar.forwardButtonClicked();
        QCOMPARE(depth(), 3);
    }

    // A sub-page opened after going back drops the way forward; one that
    // closes itself (a request that succeeded) leaves the history alone.
    void pushAndPop()
    {
        FakeBar &bar = *m_bar;
        SubPageStack steps;
        wire(steps, &bar);
        steps.restart(page("start"));
        steps.push(page("login"));
        Q_EMIT bar.backButtonClicked();
        QVERIFY(bar.forwardButtonEnabled);
        steps.push(page("reset"));
        QVERIFY(!bar.forwardButtonEnabled);

        steps.pop();
        QCOMPARE(shown(), "start"_q);
        QCOMPARE(m_history->backStackCount(), 2);
    }

    void startsAgain()
    {
        SubPageStack steps;
        wire(steps, nullptr);
        steps.restart(page("start"));
        steps.push(page("login"));
        steps.restart(page("reset"));
        QCOMPARE(depth(), 1);
        QCOMPARE(shown(), "reset"_q);
        QCOMPARE(m_history->backStackCount(), 1);
        QVERIFY(m_history->lastBackItem().isUndefined());
    }

    // The buttons offer no walk through a page that is gone.
    void goneWithThePage()
    {
        FakeBar &bar = *m_bar;
        {
            SubPageStack steps;
            wire(steps, &bar);
            steps.restart(page("start"));
            steps.push(page("login"));
            Q_EMIT bar.backButtonClicked();
            QVERIFY(bar.forwardButtonEnabled);
        }
        QVERIFY(!bar.backButtonEnabled);
        QVERIFY(!bar.forwardButtonEnabled);
        Q_EMIT bar.forwardButtonClicked();
        QCOMPARE(depth(), 1);
    }
};

QTEST_MAIN(TestSubPageStack)
#include "tst_subpagestack.moc"
