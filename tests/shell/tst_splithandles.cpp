#include "splithandles.h"

#include <QQuickItem>
#include <QtTest>

namespace {

// The mouse area that drags a handle, as far as the handles are fitted.
class DragArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int defaultMargin MEMBER defaultMargin)
    Q_PROPERTY(int cursorShape MEMBER cursorShape)

public:
    int defaultMargin = 2;
    int cursorShape = Qt::SplitHCursor;
};

} // namespace

// GIVEN a split view's handles between its parts, WHEN the page fits them,
// THEN each is easy to catch, and one beside a part of fixed width offers
// no resizing.
class TestSplitHandles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fit_data()
    {
        QTest::addColumn<QVariantList>("fixed");
        QTest::addColumn<QList<int>>("cursors");

        const int resize = Qt::SplitHCursor;
        const int arrow = Qt::ArrowCursor;
        QTest::newRow("parts of any width resize") << QVariantList{false, false, false} << QList<int>{resize, resize};
        QTest::newRow("the edit panel at the right end")
            << QVariantList{false, false, true} << QList<int>{resize, arrow};
        QTest::newRow("a calendar at the left") << QVariantList{true, false, false} << QList<int>{arrow, resize};
        QTest::newRow("fewer parts than handles") << QVariantList{false} << QList<int>{resize, resize};
    }

    void fit()
    {
        QFETCH(QVariantList, fixed);
        QFETCH(QList<int>, cursors);
        QQuickItem first;
        QQuickItem second;
        // The handle's own drawing comes before its mouse area.
        QQuickItem drawing(&first);
        DragArea firstArea;
        firstArea.setParentItem(&first);
        DragArea secondArea;
        secondArea.setParentItem(&second);
        QQuickItem empty;
        SplitHandles::fit({QVariant::fromValue<QObject *>(&first), QVariant::fromValue<QObject *>(&second),
                           QVariant::fromValue<QObject *>(&empty), QVariant()},
                          fixed);
        QCOMPARE(firstArea.defaultMargin, SplitHandles::CatchMargin);
        QCOMPARE(secondArea.defaultMargin, SplitHandles::CatchMargin);
        QCOMPARE((QList<int>{firstArea.cursorShape, secondArea.cursorShape}), cursors);
    }
};

QTEST_MAIN(TestSplitHandles)
#include "tst_splithandles.moc"
