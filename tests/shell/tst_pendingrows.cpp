#include "pendingrows.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>
#include <QtTest>

#include <functional>
#include <memory>

// A change of the model (and of the view) made while the view waits for a row.
using ViewChange = std::function<void(QStringListModel &, std::unique_ptr<QQuickItem> &)>;
Q_DECLARE_METATYPE(ViewChange)

namespace {

// What Qt's delegate models write to the message log (their warnings go
// there, not through the engine); everything else passes on.
QStringList delegateModelWarnings;
QtMessageHandler passedOn = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("DelegateModel::")))
        delegateModelWarnings.append(message);
    else
        passedOn(type, context, message);
}

QStringList numbered(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QString::number(i));
    return rows;
}

// A list of ten rows in view and ninety in its cache below them.
const char *const viewDocument = R"(
import QtQuick 2.15
import PendingRowsTest 1.0

ListView {
    width: 100
    height: 100
    cacheBuffer: 900
    model: rows
    delegate: Item {
        width: 100
        height: 10
    }

    PendingRows {
        model: rows
    }
}
)";

} // namespace

// GIVEN a list view still making a row of its cache between frames, WHEN the
// model's rows go (some, or by a reset) and the view is reset or goes, THEN
// no row is cancelled by a place the model lacks: the rows in the making
// were finished before the rows went.
class TestPendingRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qmlRegisterType<PendingRows>("PendingRowsTest", 1, 0, "PendingRows"); }

    void init()
    {
        delegateModelWarnings.clear();
        passedOn = qInstallMessageHandler(recordMessage);
    }

    void cleanup() { qInstallMessageHandler(passedOn); }

    void rowsGoWhileARowIsMade_data()
    {
        QTest::addColumn<ViewChange>("change");
        QTest::addColumn<int>("left");
        // The rows the view shows after (-1: the view is gone).
        QTest::addColumn<int>("shown");

        QTest::newRow("the rows below the view go, then the view lets the model go")
            << ViewChange([](QStringListModel &rows, std::unique_ptr<QQuickItem> &view) {
                   rows.removeRows(5, 95);
                   view->setProperty("model", QVariant());
               })
            << 5 << 0;
        QTest::newRow("the rows below the view go, then the view goes")
            << ViewChange([](QStringListModel &rows, std::unique_ptr<QQuickItem> &view) {
                   rows.removeRows(5, 95);
                   view.reset();
               })
            << 5 << -1;
        QTest::newRow("a reset to fewer rows") << ViewChange([](QStringListModel &rows, std::unique_ptr<QQuickItem> &) {
            rows.setStringList(numbered(4));
        }) << 4 << 4;
    }

    void rowsGoWhileARowIsMade()
    {
        QFETCH(ViewChange, change);
        QFETCH(int, left);
        QFETCH(int, shown);

        QQmlEngine engine;
        // Makes nothing by itself: rows asked for between frames stay in the
        // making until someone finishes them.
        QQmlIncubationController incubation;
        engine.setIncubationController(&incubation);
        QStringListModel rows(numbered(100));
        engine.rootContext()->setContextProperty(QStringLiteral("rows"), &rows);
        QQmlComponent component(&engine);
        component.setData(viewDocument, QUrl());
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(view, qPrintable(component.errorString()));
        QQuickWindow window;
        view->setParentItem(window.contentItem());
        window.show();
        // The rows in view are made at once, the first of the cache after a pause.
        QTRY_COMPARE(incubation.incubatingObjectCount(), 1);

        change(rows, view);

        QCOMPARE(delegateModelWarnings, QStringList());
        QCOMPARE(rows.rowCount(), left);
        QCOMPARE(view ? view->property("count").toInt() : -1, shown);
    }
};

QTEST_MAIN(TestPendingRows)

#include "tst_pendingrows.moc"
