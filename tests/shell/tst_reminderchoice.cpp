#include "reminderchoice.h"

#include <QSignalSpy>
#include <QtTest>

// The reminder types a task form's field holds.
class TestReminderChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
};

namespace {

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

QTEST_GUILESS_MAIN(TestReminderChoice)
#include "tst_reminderchoice.moc"
