/*
 * Checks ItemAncestry::isWithin against a small fixed tree. A window holds a popup, a form and an
 * area are nested under the popup, and a field sits beside the popup under the window. Each data
 * row names the item and the ancestor by key, and both are looked up in one hash before the call.
 */
#include "itemancestry.h"

#include <QQuickItem>
#include <QtTest>

// GIVEN a popup with a form in it and a field beside it, WHEN asked whether an
// item lies inside another, THEN only the items placed in it, at any depth, do.
class TestItemAncestry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isWithin_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ancestor");
        QTest::addColumn<bool>("within");
        QTest::newRow("deep inside") << "area"
                                     << "popup" << true;
        // An item counts as lying within itself.
        QTest::newRow("the item itself") << "popup"
                                         << "popup" << true;
        QTest::newRow("beside it") << "field"
                                   << "popup" << false;
        QTest::newRow("around it, not inside") << "popup"
                                               << "area" << false;
        QTest::newRow("no popup") << "area" << QString() << false;
        QTest::newRow("no item") << QString() << "popup" << false;
    }

    void isWithin()
    {
        QFETCH(QString, item);
        QFETCH(QString, ancestor);
        QFETCH(bool, within);
        QQuickItem window;
        QQuickItem popup(&window);
        QQuickItem form(&popup);
        QQuickItem area(&form);
        QQuickItem field(&window);
        const QHash<QString, QQuickItem *> items{{QStringLiteral("popup"), &popup},
                                                 {QStringLiteral("area"), &area},
                                                 {QStringLiteral("field"), &field}};
        // An empty ancestor name gives an invalid QVariant rather than one holding a null pointer,
        // so the "no popup" row passes no value at all. An empty item name looks up a missing key,
        // which QHash answers with nullptr.
        const QVariant outer = ancestor.isEmpty() ? QVariant() : QVariant::fromValue<QObject *>(items.value(ancestor));
        QCOMPARE(ItemAncestry::isWithin(items.value(item), outer), within);
    }
};

QTEST_MAIN(TestItemAncestry)
#include "tst_itemancestry.moc"
