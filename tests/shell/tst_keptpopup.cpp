#include "keptpopup.h"
#include "popupmanager.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A date popup: what it was made with.
class FakePopup : public QQuickItem
{
    Q_OBJECT

public:
    QVariantMap settings;
};

// The popup helper: makes the popups hidden over its area, as it is asked.
class FakePopups : public PopupManager
{
    Q_OBJECT

public:
    QQuickItem area;
    QStringList made;

    FakePopups() { area.setSize(QSizeF(800, 600)); }

    QObject *createKeptPopup(const QString &name, const QVariantMap &settings) override
    {
        made << name;
        auto *popup = new FakePopup;
        popup->settings = settings;
        popup->setParentItem(&area);
        popup->setVisible(false);
        return popup;
    }
};

// What the keeper's document does when asked: moves the popup and shows
// it, or hides it.
void actAsTheDocument(KeptPopup &keeper, QPointF &movedTo)
{
    QObject::connect(&keeper, &KeptPopup::showRequested, &keeper, [&keeper, &movedTo](qreal x, qreal y) {
        movedTo = QPointF(x, y);
        keeper.popup()->setVisible(true);
    });
    QObject::connect(&keeper, &KeptPopup::hideRequested, &keeper, [&keeper] { keeper.popup()->setVisible(false); });
}

} // namespace

// The date popup a form's row keeps: made with the row, placed at it, gone with it.
class TestKeptPopup : public QObject
{
    Q_OBJECT

private:
    // A keeper as a document makes it: its properties, then the completion.
    static void make(KeptPopup &keeper, FakePopups &popups, QQuickItem *row)
    {
        keeper.classBegin();
        keeper.setPopups(&popups);
        keeper.setProperty("document", QStringLiteral("DateTimeEditPopup"));
        keeper.setProperty("settings", QVariantMap{{QStringLiteral("hideOnClick"), true}});
        keeper.setProperty("anchor", QVariant::fromValue(row));
        keeper.setProperty("popupSize", QSizeF(270, 400));
        keeper.componentComplete();
    }

private Q_SLOTS:
    void madeWithTheRow()
    {
        FakePopups popups;
        QQuickItem row(&popups.area);
        KeptPopup keeper;
        QSignalSpy popupChanged(&keeper, &KeptPopup::popupChanged);
        make(keeper, popups, &row);
        QCOMPARE(popups.made, QStringList{QStringLiteral("DateTimeEditPopup")});
        auto *popup = qobject_cast<FakePopup *>(keeper.popup());
        QVERIFY(popup);
        QCOMPARE(popupChanged.count(), 1);
        QCOMPARE(popup->settings.value(QStringLiteral("hideOnClick")), QVariant(true));
        QVERIFY(!popup->isVisible());
    }

    void toggle_data()
    {
        QTest::addColumn<QRectF>("row");
        QTest::addColumn<QPointF>("place");
        // A 270 by 400 popup in an 800 by 600 area.
        QTest::newRow("room below: under the row") << QRectF(100, 50, 300, 40) << QPointF(120, 90);
        QTest::newRow("no room below: beside the form") << QRectF(400, 300, 300, 40) << QPointF(120, 190);
    }

    // The row's place is taken in the area's coordinates, also for a row inside a moved form.
    void toggle()
    {
        QFETCH(QRectF, row);
        QFETCH(QPointF, place);
        FakePopups popups;
        QQuickItem form(&popups.area);
        form.setPosition(QPointF(row.x() - 40, row.y() - 30));
        QQuickItem item(&form);
        item.setPosition(QPointF(40, 30));
        item.setSize(row.size());
        KeptPopup keeper;
        make(keeper, popups, &item);
        QPointF movedTo;
        actAsTheDocument(keeper, movedTo);
        QSignalSpy hideRequested(&keeper, &KeptPopup::hideRequested);
        keeper.toggle();
        QVERIFY(keeper.popup()->isVisible());
        QCOMPARE(movedTo, place);
        QCOMPARE(hideRequested.count(), 0);
        keeper.toggle();
        QVERIFY(!keeper.popup()->isVisible());
        QCOMPARE(hideRequested.count(), 1);
    }

    void goesWithTheKeeper()
    {
        FakePopups popups;
        QQuickItem row(&popups.area);
        QPointer<QObject> popup;
        {
            KeptPopup keeper;
            make(keeper, popups, &row);
            popup = keeper.popup();
            QVERIFY(popup);
        }
        QTRY_VERIFY(!popup);
    }

    // A popup that went first (with the window's content) leaves the keeper without one.
    void popupGoneFirst()
    {
        FakePopups popups;
        QQuickItem row(&popups.area);
        KeptPopup keeper;
        make(keeper, popups, &row);
        QSignalSpy popupChanged(&keeper, &KeptPopup::popupChanged);
        delete keeper.popup();
        QCOMPARE(popupChanged.count(), 1);
        QVERIFY(!keeper.popup());
        QSignalSpy showRequested(&keeper, &KeptPopup::showRequested);
        keeper.toggle();
        QCOMPARE(showRequested.count(), 0);
    }

    void withoutPopupHelper()
    {
        QQuickItem row;
        KeptPopup keeper;
        keeper.classBegin();
        keeper.setProperty("anchor", QVariant::fromValue(&row));
        keeper.componentComplete();
        QVERIFY(!keeper.popup());
        QSignalSpy showRequested(&keeper, &KeptPopup::showRequested);
        keeper.toggle();
        QCOMPARE(showRequested.count(), 0);
    }
};

QTEST_MAIN(TestKeptPopup)
#include "tst_keptpopup.moc"
