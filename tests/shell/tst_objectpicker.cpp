/*
 * Checks where an ObjectPicker asks to open next to its field, what openRequested carries (object
 * type, rectangle, chosen ID, ID to leave out), that a choice comes back through chosen, and that
 * nothing opens without a field.
 */
#include "objectpicker.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString operator"" _q(const char *text, size_t size)
{
    // The literal's byte count is passed along, so the string is built from exactly those bytes.
    return QString::fromUtf8(text, int(size));
}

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
        // Traced: the field's right edge is 600, less 30 is 570, less the width of 300 gives x
        // 270; the picker's bottom at 130 + 350 meets the field's top at 480.
        QTest::newRow("more room above") << QRectF(100, 480, 500, 40) << QPointF(270, 130) << qreal(350);
        // Placed 28 below the field's top at 278, the height is cut to 292, so the picker ends at
        // 570, 30 short of the window's 600.
        QTest::newRow("below, as high as the room") << QRectF(100, 250, 500, 40) << QPointF(270, 278) << qreal(292);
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
        // The field is given in window coordinates; subtracting the form's offset of (50, 20) puts
        // the item back at those coordinates.
        item.setPosition(field.topLeft() - form.position());
        item.setSize(field.size());
        ObjectPicker picker;
        picker.setProperty("field", QVariant::fromValue(&item));
        picker.setProperty("objectType", "CONTEXT"_q);
        picker.setProperty("objectId", "errands"_q);
        picker.setProperty("pickerSize", QSizeF(300, 350));
        QSignalSpy opened(&picker, &ObjectPicker::openRequested);

        picker.open();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), "CONTEXT"_q);
        QCOMPARE(opened.at(0).at(1).toRectF(), QRectF(place, QSizeF(300, height)));
        QCOMPARE(opened.at(0).at(2).toString(), "errands"_q);
        // The fourth argument is the ID to leave out, empty here because no filteredObjectId was
        // set.
        QCOMPARE(opened.at(0).at(3).toString(), QString());
    }

    // The folder being edited is left out of its own parent's picker; the pick is told.
    void editedObjectLeftOutAndPickTold()
    {
        QQuickWindow window;
        QQuickItem item(window.contentItem());
        ObjectPicker picker;
        picker.setProperty("field", QVariant::fromValue(&item));
        picker.setProperty("objectType", "FOLDER"_q);
        picker.setProperty("filteredObjectId", "kitchen"_q);
        QSignalSpy opened(&picker, &ObjectPicker::openRequested);
        QSignalSpy chosen(&picker, &ObjectPicker::chosen);
        picker.open();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(3).toString(), "kitchen"_q);
        picker.choose("home"_q);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), "home"_q);
    }

    void withoutFieldNothingOpens()
    {
        ObjectPicker picker;
        QSignalSpy opened(&picker, &ObjectPicker::openRequested);
        picker.open();
        // With no field set, open emits no request.
        QCOMPARE(opened.count(), 0);
    }
};

QTEST_MAIN(TestObjectPicker)
#include "tst_objectpicker.moc"
