/*
 * Tests ReminderChoice, which keeps the reminder types chosen in a task form as a list of ints and
 * emits typesChanged once for each real change. It also places its popup next to a field item and
 * tracks the popup item it was given. changes() sets a starting list and applies the one operation
 * named in the data. It then checks the resulting list, the signal count and that each entry is an
 * Int.
 */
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
    void popupKeptWhileOpen();
};

namespace {

// Builds the expected lists from plain ints, so each entry has the Int type that changes()
// demands.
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
    // replace with an empty list leaves the choice as it was, while setTypes with an empty list
    // clears it.
    QTest::newRow("an empty list keeps the choice") << list({7}) << "replace" << QVariantList() << list({7});
    QTest::newRow("set to nothing") << list({7}) << "set" << QVariantList() << QVariantList();
    // 4.0 is a double. It comes back as the int 4, so the later 4 is a repeat and is dropped.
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
    // No signal is expected when the operation leaves the list as it was, as with a repeated add
    // or removing a type not chosen.
    QCOMPARE(changed.count(), after == before ? 0 : 1);
    for (const QVariant &type : choice.types())
        QCOMPARE(type.userType(), int(QMetaType::Int));
}

// The popup hangs 50 right of the field's edge at its middle, or with its
// bottom at the field's top where it would pass the bottom of the area the
// popup stands in.
void TestReminderChoice::popupPlaced_data()
{
    QTest::addColumn<QPointF>("field");
    QTest::addColumn<QPointF>("place");
    // A 270 by 300 popup, a 300 by 40 field inside a form at (100, 0).
    QTest::newRow("room left of the form: there, level with the field") << QPointF(400, 100) << QPointF(220, 100);
    QTest::newRow("no room left: right of the form") << QPointF(20, 100) << QPointF(430, 100);
    // 400 + 300 passes 600, so y is pulled up to 290, ending 10 above the area's bottom.
    QTest::newRow("low field: as low as the window lets it") << QPointF(20, 400) << QPointF(430, 290);
}

void TestReminderChoice::popupPlaced()
{
    QFETCH(QPointF, field);
    QFETCH(QPointF, place);
    QQuickItem area;
    area.setSize(QSizeF(800, 600));
    QQuickItem popup(&area);
    // The popup item fills the area from its origin, so the expected points read the same in area
    // coordinates.
    popup.setSize(area.size());
    QQuickItem form(&area);
    form.setX(100);
    QQuickItem item(&form);
    item.setPosition(field);
    item.setSize(QSizeF(300, 40));
    ReminderChoice choice;
    // Before a field is set, place gives a null point.
    QCOMPARE(choice.place(&popup, QSizeF(270, 300)), QPointF());
    choice.setProperty("field", QVariant::fromValue(&item));
    QCOMPARE(choice.place(&popup, QSizeF(270, 300)), place);
}

// The popup handed over is the choice's while it is open.
void TestReminderChoice::popupKeptWhileOpen()
{
    ReminderChoice choice;
    QSignalSpy popupChanged(&choice, &ReminderChoice::popupChanged);
    auto *popup = new QQuickItem;
    choice.setPopup(popup);
    QCOMPARE(choice.popup(), popup);
    QCOMPARE(popupChanged.count(), 1);
    // Deleting the item emits popupChanged again, and popup() then returns null.
    delete popup;
    QCOMPARE(popupChanged.count(), 2);
    QVERIFY(!choice.popup());
}

QTEST_MAIN(TestReminderChoice)
#include "tst_reminderchoice.moc"
