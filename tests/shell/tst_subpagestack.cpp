#include "subpagestack.h"

#include "navigationhistory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// A page with a stack view and three sub-pages, its steps wired to the view
// as the account page wires them.
const char *pageDocument = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import Test 1.0
Item {
    width: 300
    height: 200
    readonly property alias view: view
    property QtObject steps: SubPageStack {
        depth: view.depth
        onPushRequested: view.push(component, StackView.Immediate)
        onPopRequested: view.pop(StackView.Immediate)
        onClearRequested: view.clear(StackView.Immediate)
    }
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
    SubPageStack *m_steps = nullptr;
    std::unique_ptr<NavigationHistory> m_history;

    QJSValue page(const char *name) { return m_engine.newQObject(m_page->property(name).value<QObject *>()); }

    QString shown() const
    {
        const auto *item = m_view->property("currentItem").value<QObject *>();
        return item ? item->objectName() : QString();
    }

    int depth() const { return m_view->property("depth").toInt(); }

private Q_SLOTS:
    void initTestCase() { qmlRegisterType<SubPageStack>("Test", 1, 0, "SubPageStack"); }

    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(pageDocument, QUrl());
        m_page.reset(component.create());
        QVERIFY2(m_page, qPrintable(component.errorString()));
        m_view = m_page->property("view").value<QQuickItem *>();
        m_steps = qobject_cast<SubPageStack *>(m_page->property("steps").value<QObject *>());
        QVERIFY(m_view && m_steps);
        m_history = std::make_unique<NavigationHistory>();
        m_steps->setHistory(m_history.get());
    }

    void cleanup()
    {
        m_page.reset();
        m_history.reset();
    }

    // GIVEN the start and two sub-pages opened from it, WHEN the user walks
    // back and forward, THEN the stack and the buttons follow, and a walk
    // past either end does nothing.
    void walkedWithTheBar()
    {
        SubPageStack &steps = *m_steps;
        QSignalSpy buttons(&steps, &SubPageStack::enabledChanged);
        steps.restart(page("start"));
        QCOMPARE(depth(), 1);
        QVERIFY(!steps.backEnabled());
        QVERIFY(!steps.forwardEnabled());

        steps.push(page("login"));
        steps.push(page("reset"));
        QCOMPARE(shown(), "reset"_q);
        QVERIFY(steps.backEnabled());
        QVERIFY(!steps.forwardEnabled());
        QVERIFY(!buttons.isEmpty());

        steps.back();
        QCOMPARE(shown(), "login"_q);
        QVERIFY(steps.forwardEnabled());
        steps.back();
        QCOMPARE(shown(), "start"_q);
        QVERIFY(!steps.backEnabled());
        steps.back();
        QCOMPARE(depth(), 1);

        steps.forward();
        steps.forward();
        QCOMPARE(shown(), "reset"_q);
        QCOMPARE(depth(), 3);
        QVERIFY(!steps.forwardEnabled());
        steps.forward();
        QCOMPARE(depth(), 3);
    }

    // A sub-page opened after going back drops the way forward; one that
    // closes itself (a request that succeeded) leaves the history alone.
    void pushAndPop()
    {
        SubPageStack &steps = *m_steps;
        steps.restart(page("start"));
        steps.push(page("login"));
        steps.back();
        QVERIFY(steps.forwardEnabled());
        steps.push(page("reset"));
        QVERIFY(!steps.forwardEnabled());

        steps.pop();
        QCOMPARE(shown(), "start"_q);
        QCOMPARE(m_history->backStackCount(), 2);
    }

    void startsAgain()
    {
        SubPageStack &steps = *m_steps;
        steps.restart(page("start"));
        steps.push(page("login"));
        steps.restart(page("reset"));
        QCOMPARE(depth(), 1);
        QCOMPARE(shown(), "reset"_q);
        QCOMPARE(m_history->backStackCount(), 1);
        QVERIFY(m_history->lastBackItem().isUndefined());
    }
};

QTEST_MAIN(TestSubPageStack)
#include "tst_subpagestack.moc"
