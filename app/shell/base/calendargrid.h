#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QStringList>
#include <QVariant>

class CalendarMonthModel;

// The weekday names and the 42 days of a month calendar, drawn in one item
// from the calendar's month model: each day's number, the dot of a day with
// tasks, and the looks of today, the selected day, the day under the mouse
// and the day a dragged row is over. The document binds the style's sizes and
// colours and tells it which day is under the mouse or the dragged row; its
// mouse and drop areas ask it for the cell at a point.
class CalendarGrid : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(CalendarMonthModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The weekday names in the order the columns show them, and their row
    // above the days; a pixel's line of the fill colour parts them.
    Q_PROPERTY(QStringList weekdayNames MEMBER m_weekdayNames NOTIFY lookChanged)
    Q_PROPERTY(int weekdayHeight MEMBER m_weekdayHeight NOTIFY lookChanged)
    Q_PROPERTY(int weekdayFontSize MEMBER m_weekdayFontSize NOTIFY lookChanged)
    Q_PROPERTY(QColor weekdayColor MEMBER m_weekdayColor NOTIFY lookChanged)
    Q_PROPERTY(QColor weekdayBackground MEMBER m_weekdayBackground NOTIFY lookChanged)
    // The days' look.
    Q_PROPERTY(bool darkMode MEMBER m_darkMode NOTIFY lookChanged)
    Q_PROPERTY(int dayFontSize MEMBER m_dayFontSize NOTIFY lookChanged)
    Q_PROPERTY(int dotSize MEMBER m_dotSize NOTIFY lookChanged)
    Q_PROPERTY(int dotRadius MEMBER m_dotRadius NOTIFY lookChanged)
    // Between the dot and the day's number.
    Q_PROPERTY(int dotSpacing MEMBER m_dotSpacing NOTIFY lookChanged)
    // The selected day's fill, the frame of a day a row may be dropped on,
    // and the number and dot of the day under the mouse in the dark look.
    Q_PROPERTY(QColor accentColor MEMBER m_accentColor NOTIFY lookChanged)
    // The selected day's number and dot.
    Q_PROPERTY(QColor selectedColor MEMBER m_selectedColor NOTIFY lookChanged)
    // The fill of the day under the mouse in the dark look.
    Q_PROPERTY(QColor hoverColor MEMBER m_hoverColor NOTIFY lookChanged)
    Q_PROPERTY(QColor todayColor MEMBER m_todayColor NOTIFY lookChanged)
    Q_PROPERTY(QColor shownMonthColor MEMBER m_shownMonthColor NOTIFY lookChanged)
    Q_PROPERTY(QColor otherMonthColor MEMBER m_otherMonthColor NOTIFY lookChanged)
    Q_PROPERTY(QColor pastDotColor MEMBER m_pastDotColor NOTIFY lookChanged)
    Q_PROPERTY(QColor dotColor MEMBER m_dotColor NOTIFY lookChanged)
    // The dot of another month's day, or of a day with repeating occurrences only.
    Q_PROPERTY(QColor dimDotColor MEMBER m_dimDotColor NOTIFY lookChanged)
    // The cell under the mouse, and the cell a dragged task row is over and
    // whether it may land there; -1 for none. Each repaints only the cells it concerns.
    Q_PROPERTY(int hoveredIndex READ hoveredIndex WRITE setHoveredIndex NOTIFY hoveredIndexChanged)
    Q_PROPERTY(int dropIndex READ dropIndex WRITE setDropIndex NOTIFY dropChanged)
    Q_PROPERTY(bool dropAllowed READ dropAllowed WRITE setDropAllowed NOTIFY dropChanged)
    // Where the days start, below the weekday names and their line.
    Q_PROPERTY(int daysTop READ daysTop NOTIFY lookChanged)

public:
    explicit CalendarGrid(QQuickItem *parent = nullptr);

    CalendarMonthModel *model() const;
    void setModel(CalendarMonthModel *model);
    int daysTop() const;
    int hoveredIndex() const;
    void setHoveredIndex(int index);
    int dropIndex() const;
    void setDropIndex(int index);
    bool dropAllowed() const;
    void setDropAllowed(bool allowed);

    // The cell at a point of the item; -1 off the days.
    Q_INVOKABLE int cellAt(qreal x, qreal y) const;
    // Where a cell lies in the item.
    Q_INVOKABLE QRectF cellRect(int index) const;
    // The colour of a cell's number, and of its dot (nothing when the day
    // holds no tasks).
    Q_INVOKABLE QColor numberColor(int index) const;
    Q_INVOKABLE QVariant markColor(int index) const;
    // Whether a cell shows the frame of a day the dragged row may land on.
    Q_INVOKABLE bool framed(int index) const;

    void paint(QPainter *painter) override;

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

Q_SIGNALS:
    void modelChanged();
    void lookChanged();
    void hoveredIndexChanged();
    void dropChanged();

private:
    // Asks to repaint everything, or the cells from first to last.
    void updateAll();
    void updateCells(int first, int last);
    bool dayIs(int index, int role) const;
    void paintWeekdays(QPainter *painter) const;
    void paintDay(QPainter *painter, int index) const;
    // A text centred in a box as a centred text item places it, moved down
    // by offset; the text's top.
    static qreal paintCentred(QPainter *painter, const QRectF &box, const QString &text, qreal offset);

    QPointer<CalendarMonthModel> m_model;
    QStringList m_weekdayNames;
    int m_weekdayHeight = 0;
    int m_weekdayFontSize = 13;
    QColor m_weekdayColor;
    QColor m_weekdayBackground;
    bool m_darkMode = false;
    int m_dayFontSize = 15;
    int m_dotSize = 6;
    int m_dotRadius = 3;
    int m_dotSpacing = 3;
    QColor m_accentColor;
    QColor m_selectedColor;
    QColor m_hoverColor;
    QColor m_todayColor;
    QColor m_shownMonthColor;
    QColor m_otherMonthColor;
    QColor m_pastDotColor;
    QColor m_dotColor;
    QColor m_dimDotColor;
    int m_hoveredIndex = -1;
    int m_dropIndex = -1;
    bool m_dropAllowed = false;
    // A new picture or one of another size or look is painted whole: a
    // request for some cells stands for the whole until that is painted.
    bool m_wholePending = true;
};
