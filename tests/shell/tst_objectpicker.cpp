#include "objectpicker.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// The tree picker: where it was moved and what it was opened at.
class FakePicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filteredObjectId MEMBER filteredObjectId)

public:
    QString filteredObjectId;
    QPointF movedTo;
    QString selected;

public Q_SLOTS:
    void moveTo(qreal x, qreal y) { movedTo = QPointF(x, y); }
    void selectTreeItem(const QString &id) { selected = id; }

Q_SIGNALS:
    void itemChanged(const QString &itemId);
};

// The popup helper: the kind and height each picker was asked with.
class FakePopups : public QObject
{
    Q_OBJECT

public:
    QString kind;
    qreal height = 0;
    FakePicker *picker = nullptr;

public Q_SLOTS:
    QObject *showTreeViewPopup(const QVariant &treeModelType, const QVariant &popupHeight)
    {
        kind = treeModelType.toString();
        height = popupHeight.toReal();
        picker = new FakePicker;
        picker->setParent(this);
        return picker;
    }
};

} // namespace

// The picker a form's field opens for its project, folder or context.
class TestObjectPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placed_data()
    {
        QTest::addColumn<QRectF>("field");
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<qreal>("height");
        // A 300 by 350 picker in an 800 by 600 window, hung from the field's
        // upper part with its right edge 30 in from the field's.
        QTest::newRow("more room below, kept off the right edge")
            << QRectF(400, 100, 500, 40) << QPointF(470, 128) << qreal(350);
        QTest::newRow("more room above") << QRectF(100, 480, 500, 40) << QPointF(270, 130) << qreal(350);
        QTest::newRow("below, as high as the room") << QRectF(100, 250, 500, 40) << QPointF(270, 278)
                                                    << qreal(292);
    }

    void placed()
    {
        QFETCH(QRectF, field);
        QFETCH(QPointF, place);
        QFETCH(qreal, height);
        QQuickWindow window;
        window.contentItem()->setSize(QSizeF(800, 600));
        QQuickItem form(window.contentItem());
        form.setPosition(QPointF(50, 20));
        QQuickItem item(&form);
        item.setPosition(field.topLeft() - form.position());
        item.setSize(field.size());
        FakePopups popups;
        ObjectPicker picker;
        picker.setProperty("popups", QVariant::fromValue<QObject *>(&popups));
        picker.setProperty("field", QVariant::fromValue(&item));
        picker.setProperty("objectType", "CONTEXT"_q);
        picker.setProperty("objectId", "errands"_q);
        picker.setProperty("pickerSize", QSizeF(300, 350));

        QObject *opened = picker.open();
        QVERIFY(opened);
        QCOMPARE(opened, popups.picker);
        QCOMPARE(popups.kind, "CONTEXT"_q);
        QCOMPARE(popups.height, height);
        QCOMPARE(popups.picker->movedTo, place);
        QCOMPARE(popups.picker->selected, "errands"_q);
        QCOMPARE(popups.picker->filteredObjectId, QString());
    }

    // The folder being edited is left out of its own parent's picker; the pick is told.
    void editedObjectLeftOutAndPickTold()
    {
        QQuickWindow window;
        QQuickItem item(window.contentItem());
        FakePopups popups;
        ObjectPicker picker;
        picker.setProperty("popups", QVariant::fromValue<QObject *>(&popups));
        picker.setProperty("field", QVariant::fromValue(&item));
        picker.setProperty("objectType", "FOLDER"_q);
        picker.setProperty("filteredObjectId", "kitchen"_q);
        QSignalSpy chosen(&picker, &ObjectPicker::chosen);
        picker.open();
        QCOMPARE(popups.picker->filteredObjectId, "kitchen"_q);
        Q_EMIT popups.picker->itemChanged("home"_q);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), "home"_q);
    }

    void withoutPopupHelper()
    {
        QQuickItem item;
        ObjectPicker picker;
        picker.setProperty("field", QVariant::fromValue(&item));
        QVERIFY(!picker.open());
    }
};

QTEST_MAIN(TestObjectPicker)
#include "tst_objectpicker.moc"
