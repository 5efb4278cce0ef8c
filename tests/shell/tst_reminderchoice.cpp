#include "reminderchoice.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// The reminder types a task form's field holds.
class TestReminderChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
    void popupPlaced_data();
    void popupPlaced();
    void popupChangesTheChoice();
    void popupGoesWithTheChoice();
};

namespace {

// The reminder popup's rows: laid out when asked.
class FakeLayout : public QObject
{
    Q_OBJECT

public:
    int layouts = 0;

public Q_SLOTS:
    void forceLayout() { ++layouts; }
};

// The reminder popup: what it was given, where it was moved.
class FakeReminderPopup : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant dateTime MEMBER dateTime)
    Q_PROPERTY(QString dateType MEMBER dateType)
    Q_PROPERTY(qreal popupHeight MEMBER popupHeight CONSTANT)
    Q_PROPERTY(QObject *layout READ layout CONSTANT)

public:
    QVariant dateTime;
    QString dateType;
    qreal popupHeight = 300;
    QVariantList ticked;
    QPointF movedTo;
    FakeLayout rows;

    QObject *layout() { return &rows; }

public Q_SLOTS:
    void initCheckboxesFromArray(const QVariant &array) { ticked = array.toList(); }
    void moveTo(qreal x, qreal y) { movedTo = QPointF(x, y); }
    void destroyPopup() { deleteLater(); }

Q_SIGNALS:
    void reminderAdded(int type);
    void reminderRemoved(int type);
};

// The popup helper, showing the popups over its 800 by 600 area.
class FakePopups : public QObject
{
    Q_OBJECT

public:
    QQuickItem area;
    QPointer<FakeReminderPopup> popup;

    FakePopups() { area.setSize(QSizeF(800, 600)); }

public Q_SLOTS:
    QObject *showReminderPopup()
    {
        popup = new FakeReminderPopup;
        popup->setParentItem(&area);
        return popup;
    }
};

QVariantList list(std::initializer_list<int> types)
{
    QVariantList result;
    for (int type : types)
        result.append(type);
    return result;
}

} // namespace

void TestReminderChoice::changes_data()
{
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVariantList>("argument");
    QTest::addColumn<QVariantList>("after");

    QTest::newRow("added at the end, in the order chosen") << list({7, 0}) << "add" << list({4}) << list({7, 0, 4});
    QTest::newRow("a type chosen again stays once") << list({7, 0}) << "add" << list({7}) << list({7, 0});
    QTest::newRow("removed") << list({7, 0, 4}) << "remove" << list({0}) << list({7, 4});
    QTest::newRow("removing one not chosen") << list({7}) << "remove" << list({3}) << list({7});
    QTest::newRow("replaced") << list({7}) << "replace" << list({2, 1}) << list({2, 1});
    QTest::newRow("an empty list keeps the choice") << list({7}) << "replace" << QVariantList() << list({7});
    QTest::newRow("set to nothing") << list({7}) << "set" << QVariantList() << QVariantList();
    QTest::newRow("set with repeats and doubles")
        << QVariantList() << "set" << QVariantList{QVariant(4.0), QVariant(1), QVariant(4)} << list({4, 1});
}

void TestReminderChoice::changes()
{
    QFETCH(QVariantList, before);
    QFETCH(QString, change);
    QFETCH(QVariantList, argument);
    QFETCH(QVariantList, after);

    ReminderChoice choice;
    choice.setTypes(before);
    QSignalSpy changed(&choice, &ReminderChoice::typesChanged);
    if (change == QLatin1String("add"))
        choice.add(argument.value(0).toInt());
    else if (change == QLatin1String("remove"))
        choice.remove(argument.value(0).toInt());
    else if (change == QLatin1String("replace"))
        choice.replace(argument);
    else
        choice.setTypes(argument);

    QCOMPARE(choice.types(), after);
    QCOMPARE(changed.count(), after == before ? 0 : 1);
    for (const QVariant &type : choice.types())
        QCOMPARE(type.userType(), int(QMetaType::Int));
}

namespace {

void setUp(ReminderChoice &choice, FakePopups &popups, QQuickItem *field)
{
    choice.setProperty("popups", QVariant::fromValue<QObject *>(&popups));
    choice.setProperty("field", QVariant::fromValue(field));
    choice.setProperty("dateTime", QDateTime(QDate(2026, 3, 19), QTime(23, 0), Qt::UTC));
    choice.setProperty("dateType", QStringLiteral("DUE"));
}

} // namespace

// The popup shows the field's value and kind with the chosen types ticked,
// laid out first, and hangs 50 right of the field's edge at its middle, or
// with its bottom at the field's top where it would pass the area's bottom.
void TestReminderChoice::popupPlaced_data()
{
    QTest::addColumn<QPointF>("field");
    QTest::addColumn<QPointF>("place");
    // A 300 high popup, a 40 high field inside a form at (100, 0).
    QTest::newRow("room below") << QPointF(20, 100) << QPointF(170, 120);
    QTest::newRow("past the bottom: above the field") << QPointF(20, 400) << QPointF(170, 100);
}

void TestReminderChoice::popupPlaced()
{
    QFETCH(QPointF, field);
    QFETCH(QPointF, place);
    FakePopups popups;
    QQuickItem form(&popups.area);
    form.setX(100);
    QQuickItem item(&form);
    item.setPosition(field);
    item.setSize(QSizeF(300, 40));
    ReminderChoice choice;
    setUp(choice, popups, &item);
    choice.setTypes(list({7, 0}));

    QSignalSpy popupChanged(&choice, &ReminderChoice::popupChanged);
    QObject *shown = choice.showPopup();
    QVERIFY(shown);
    QCOMPARE(shown, popups.popup.data());
    QCOMPARE(choice.popup(), shown);
    QCOMPARE(popupChanged.count(), 1);
    QCOMPARE(popups.popup->dateTime.toDateTime(), QDateTime(QDate(2026, 3, 19), QTime(23, 0), Qt::UTC));
    QCOMPARE(popups.popup->dateType, QStringLiteral("DUE"));
    QCOMPARE(popups.popup->ticked, list({7, 0}));
    QCOMPARE(popups.popup->rows.layouts, 1);
    QCOMPARE(popups.popup->movedTo, place);
}

void TestReminderChoice::popupChangesTheChoice()
{
    FakePopups popups;
    QQuickItem item(&popups.area);
    ReminderChoice choice;
    setUp(choice, popups, &item);
    choice.setTypes(list({7}));
    choice.showPopup();
    Q_EMIT popups.popup->reminderAdded(4);
    Q_EMIT popups.popup->reminderAdded(0);
    Q_EMIT popups.popup->reminderRemoved(7);
    QCOMPARE(choice.types(), list({4, 0}));
}

// A popup outliving the form would write into nothing; one that closed
// first leaves the choice without a popup.
void TestReminderChoice::popupGoesWithTheChoice()
{
    FakePopups popups;
    QQuickItem item(&popups.area);
    {
        ReminderChoice choice;
        setUp(choice, popups, &item);
        choice.showPopup();
        QSignalSpy popupChanged(&choice, &ReminderChoice::popupChanged);
        delete popups.popup;
        QCOMPARE(popupChanged.count(), 1);
        QVERIFY(!choice.popup());
        choice.showPopup();
    }
    QTRY_VERIFY(!popups.popup);
}

QTEST_MAIN(TestReminderChoice)
#include "tst_reminderchoice.moc"
