/*
 * Paints a month calendar's weekday row and a seven-by-six grid of days from the month model into
 * one painted item, and maps points back to cells for the document's mouse and drop areas. The
 * model, hover and drop setters ask for repaints through updateCells or updateAll, and paint
 * repaints only the cells that meet the painter's clip. updateAll sets m_wholePending, and
 * updatePaintNode clears it only once a node comes back, so requests for single cells are widened
 * to the whole item until a full picture exists. cellAt, cellRect and paintWeekdays all cut the
 * width with partStart and partLength, so the weekday boxes line up with the day columns.
 */
#include "calendargrid.h"

#include "calendarmonthmodel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// cellAt returns row * Columns + column, so with these counts the indices run from 0 to 41.
constexpr int Columns = 7;
constexpr int Rows = 6;
// The frame of a day a dragged row may land on.
constexpr int FrameWidth = 2;

// Half a length as an item centred by anchors takes it: an odd whole part
// rounds up, so that the centred item sits on whole pixels where it can.
qreal centre(qreal length)
{
    // The test is on the whole part of the length. A length of 7 gives (7 + 1) / 2 = 4, and a
    // length of 6 gives 3.
    const int whole = static_cast<int>(length);
    return whole % 2 ? (length + 1) / 2 : length / 2;
}

// Where a part of a length cut in equal parts starts, and its length: the
// first parts take the pixels that do not divide evenly, one each.
int partStart(int length, int parts, int part)
{
    // With a length of 100 cut in 7 parts, the size is 14 and 2 pixels are left over. Part 0
    // starts at 0, part 1 at 15, part 2 at 30 and part 3 at 44.
    const int size = length / parts;
    return size * part + std::min(length % parts, part);
}

int partLength(int length, int parts, int part)
{
    // Continuing the example of 100 in 7 parts, parts 0 and 1 are 15 long and the other five are
    // 14, which sums to 100.
    return length / parts + (part < length % parts ? 1 : 0);
}

} // namespace

CalendarGrid::CalendarGrid(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // The numbers' and the dots' edges are smoothed as text and rounded shapes are elsewhere.
    setAntialiasing(true);
    // Every look property is a MEMBER property that notifies through lookChanged, so any change of
    // size, colour or names repaints the whole item.
    connect(this, &CalendarGrid::lookChanged, this, &CalendarGrid::updateAll);
    connect(this, &QQuickPaintedItem::fillColorChanged, this, &CalendarGrid::updateAll);
}

CalendarMonthModel *CalendarGrid::model() const
{
    return m_model;
}

void CalendarGrid::setModel(CalendarMonthModel *model)
{
    if (model == m_model)
        return;
    // Drops every connection from the old model to this item, the dataChanged lambda included,
    // because that lambda was connected with this item as its context.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        // The model's row numbers are the cell indices, so a changed range of rows repaints that
        // range of cells; the columns are not used.
        connect(m_model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) { updateCells(first.row(), last.row()); });
        connect(m_model, &QAbstractItemModel::modelReset, this, &CalendarGrid::updateAll);
    }
    // The item is repainted even when the new model is null, which leaves only the weekday row on
    // screen.
    updateAll();
    Q_EMIT modelChanged();
}

int CalendarGrid::daysTop() const
{
    // One pixel below the weekday row is never painted, so the item's fill colour shows there as
    // the parting line.
    return m_weekdayHeight + 1;
}

int CalendarGrid::hoveredIndex() const
{
    return m_hoveredIndex;
}

void CalendarGrid::setHoveredIndex(int index)
{
    if (index == m_hoveredIndex)
        return;
    const int before = m_hoveredIndex;
    m_hoveredIndex = index;
    // Both the cell that loses the look and the one that gains it are repainted; updateCells
    // ignores -1, the value for none.
    updateCells(before, before);
    updateCells(index, index);
    Q_EMIT hoveredIndexChanged();
}

int CalendarGrid::dropIndex() const
{
    return m_dropIndex;
}

void CalendarGrid::setDropIndex(int index)
{
    if (index == m_dropIndex)
        return;
    const int before = m_dropIndex;
    m_dropIndex = index;
    updateCells(before, before);
    updateCells(index, index);
    Q_EMIT dropChanged();
}

bool CalendarGrid::dropAllowed() const
{
    return m_dropAllowed;
}

void CalendarGrid::setDropAllowed(bool allowed)
{
    if (allowed == m_dropAllowed)
        return;
    m_dropAllowed = allowed;
    // Only the drop cell's frame depends on this flag, so only that cell is repainted.
    updateCells(m_dropIndex, m_dropIndex);
    Q_EMIT dropChanged();
}

void CalendarGrid::updateAll()
{
    // Always a rectangle: the item takes a request without one for the whole
    // only until a request for a part comes.
    m_wholePending = true;
    update(boundingRect().toAlignedRect());
}

void CalendarGrid::updateCells(int first, int last)
{
    // A negative first index, such as -1 for none, or a range whose last index comes before its
    // first asks for nothing.
    if (first < 0 || last < first)
        return;
    // Before the first whole picture is painted, any request for cells becomes a request for the
    // whole item.
    if (m_wholePending) {
        updateAll();
        return;
    }
    // Cells of more than one week: their weeks whole.
    if (first / Columns != last / Columns) {
        // For first 5 and last 9, first becomes 0 and last becomes 9 + 6 - 2 = 13. Without this
        // widening, the union of the two cells' rectangles would cover only columns 2 to 5 and
        // would miss cells 6, 7 and 8.
        first -= first % Columns;
        last += Columns - 1 - last % Columns;
    }
    // Within one week, the union of the first and last cells is a strip that covers every cell
    // between them.
    update(cellRect(first).united(cellRect(last)).toAlignedRect());
}

int CalendarGrid::cellAt(qreal x, qreal y) const
{
    const int top = daysTop();
    const int gridWidth = static_cast<int>(width());
    const int gridHeight = static_cast<int>(height()) - top;
    // Returns -1 for points off the days, and also when the grid has fewer pixels than cells in
    // either direction.
    if (x < 0 || y < top || x >= gridWidth || y >= top + gridHeight || gridWidth < Columns || gridHeight < Rows)
        return -1;
    int column = Columns - 1;
    // Steps left from the last column until x reaches a column's start. With a width of 100, x =
    // 29 stops at column 1, which starts at 15, because column 2 starts at 30.
    while (column > 0 && x < partStart(gridWidth, Columns, column))
        --column;
    int row = Rows - 1;
    while (row > 0 && y - top < partStart(gridHeight, Rows, row))
        --row;
    return row * Columns + column;
}

QRectF CalendarGrid::cellRect(int index) const
{
    // An index out of range gives a null rectangle.
    if (index < 0 || index >= CalendarMonthModel::DayCount)
        return QRectF();
    const int gridWidth = static_cast<int>(width());
    const int gridHeight = static_cast<int>(height()) - daysTop();
    const int column = index % Columns;
    const int row = index / Columns;
    // Uses the same cuts as cellAt, so a point inside this rectangle maps back to the same index.
    return QRectF(partStart(gridWidth, Columns, column), daysTop() + partStart(gridHeight, Rows, row),
                  partLength(gridWidth, Columns, column), partLength(gridHeight, Rows, row));
}

bool CalendarGrid::dayIs(int index, int role) const
{
    // False when there is no model, and false when the role holds nothing that converts to true.
    return m_model && m_model->index(index).data(role).toBool();
}

bool CalendarGrid::framed(int index) const
{
    // A drop target that is not allowed gets no frame and looks like any other day.
    return index == m_dropIndex && m_dropAllowed;
}

QColor CalendarGrid::numberColor(int index) const
{
    // A framed cell gets no accent fill, so a selected day under an allowed drop falls through to
    // the later colours. The order is: selected, then hovered in the dark look, then today, then
    // shown month, then other month.
    if (dayIs(index, CalendarMonthModel::SelectedRole) && !framed(index))
        return m_selectedColor;
    if (m_darkMode && index == m_hoveredIndex)
        return m_accentColor;
    if (dayIs(index, CalendarMonthModel::TodayRole))
        return m_todayColor;
    if (dayIs(index, CalendarMonthModel::InShownMonthRole))
        return m_shownMonthColor;
    return m_otherMonthColor;
}

QVariant CalendarGrid::markColor(int index) const
{
    // An unmarked day gives an invalid QVariant, and paintDay then draws no dot.
    if (!dayIs(index, CalendarMonthModel::MarkedRole))
        return QVariant();
    // Unlike the number, the dot keeps the selected colour even while the cell is framed.
    if (dayIs(index, CalendarMonthModel::SelectedRole))
        return m_selectedColor;
    if (m_darkMode && index == m_hoveredIndex)
        return m_accentColor;
    if (dayIs(index, CalendarMonthModel::TodayRole))
        return m_todayColor;
    if (dayIs(index, CalendarMonthModel::PastRole))
        return m_pastDotColor;
    // Only a day of the shown month with more than repeating occurrences gets the full dot colour;
    // every other marked day gets the dim one.
    if (dayIs(index, CalendarMonthModel::InShownMonthRole) && !dayIs(index, CalendarMonthModel::OnlyRepeatingRole))
        return m_dotColor;
    return m_dimDotColor;
}

void CalendarGrid::paint(QPainter *painter)
{
    // A change of a few cells repaints those cells alone (the painter is clipped to them).
    const QRectF dirty = painter->hasClipping() ? painter->clipBoundingRect() : boundingRect();
    // Fills are drawn unsmoothed so cell edges stay on whole pixels; the dot is smoothed in its
    // own image.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The weekday row is painted only when the dirty area reaches above the days.
    if (dirty.top() < daysTop())
        paintWeekdays(painter);
    // Without a model, only the weekday row is painted.
    if (!m_model)
        return;
    QFont font = QGuiApplication::font();
    font.setPixelSize(m_dayFontSize);
    painter->setFont(font);
    for (int index = 0; index < CalendarMonthModel::DayCount; ++index) {
        // A null rectangle from cellRect never intersects, so only the days inside the dirty area
        // are painted.
        if (cellRect(index).intersects(dirty))
            paintDay(painter, index);
    }
}

void CalendarGrid::paintWeekdays(QPainter *painter) const
{
    const int gridWidth = static_cast<int>(width());
    painter->fillRect(QRect(0, 0, gridWidth, m_weekdayHeight), m_weekdayBackground);
    QFont font = QGuiApplication::font();
    font.setPixelSize(m_weekdayFontSize);
    painter->setFont(font);
    painter->setPen(m_weekdayColor);
    // Stops at seven columns or at the last name, whichever comes first.
    for (int column = 0; column < Columns && column < m_weekdayNames.size(); ++column) {
        const QRectF box(partStart(gridWidth, Columns, column), 0, partLength(gridWidth, Columns, column),
                         m_weekdayHeight);
        paintCentred(painter, box, m_weekdayNames.at(column), 0);
    }
}

void CalendarGrid::paintDay(QPainter *painter, int index) const
{
    const QRect cell = cellRect(index).toRect();
    if (framed(index)) {
        // The frame is four strips: top and bottom at full width, and the sides between them. For
        // a cell 15 pixels high, each side is 11 pixels high, so no pixel is filled twice.
        painter->fillRect(QRect(cell.x(), cell.y(), cell.width(), FrameWidth), m_accentColor);
        painter->fillRect(QRect(cell.x(), cell.bottom() + 1 - FrameWidth, cell.width(), FrameWidth), m_accentColor);
        painter->fillRect(QRect(cell.x(), cell.y() + FrameWidth, FrameWidth, cell.height() - 2 * FrameWidth),
                          m_accentColor);
        painter->fillRect(QRect(cell.right() + 1 - FrameWidth, cell.y() + FrameWidth, FrameWidth,
                                cell.height() - 2 * FrameWidth),
                          m_accentColor);
    } else if (dayIs(index, CalendarMonthModel::SelectedRole)) {
        painter->fillRect(cell, m_accentColor);
    } else if (m_darkMode && index == m_hoveredIndex) {
        painter->fillRect(cell, m_hoverColor);
    }

    // The number sits where it would under a dot, dot or no dot.
    const qreal offset = (m_dotSize + m_dotSpacing) / 2.0;
    const QString number = QString::number(m_model->dayAt(index).day());
    painter->setPen(numberColor(index));
    // The returned top of the number places the dot above it.
    const qreal numberTop = paintCentred(painter, cell, number, offset);

    const QVariant mark = markColor(index);
    if (!mark.isValid())
        return;
    // The dot is drawn smoothed on its own and laid on the cell, as rounded
    // shapes are drawn on the window.
    QImage dot(m_dotSize, m_dotSize, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so the corners outside the rounded shape stay clear when the image is
    // laid on the cell.
    dot.fill(Qt::transparent);
    {
        QPainter dotPainter(&dot);
        dotPainter.setRenderHint(QPainter::Antialiasing);
        dotPainter.setPen(Qt::NoPen);
        dotPainter.setBrush(mark.value<QColor>());
        // The radius is capped at half the dot's size. The defaults of 3 and 6 give a circle.
        const qreal radius = std::min<qreal>(m_dotRadius, m_dotSize / 2.0);
        dotPainter.drawRoundedRect(QRectF(0, 0, m_dotSize, m_dotSize), radius, radius);
    }
    // Uses the same centring as the number. A cell 15 wide gives 8 - 3 = 5 pixels from the cell's
    // left edge for a 6-pixel dot.
    const qreal dotX = cell.x() + centre(cell.width()) - centre(m_dotSize);
    // The dot's bottom sits one spacing above the number's top.
    const qreal dotY = numberTop - m_dotSpacing - m_dotSize;
    painter->drawImage(QPointF(dotX, dotY), dot);
}

qreal CalendarGrid::paintCentred(QPainter *painter, const QRectF &box, const QString &text, qreal offset)
{
    // Laid out with the font's own advances, unhinted, as text items lay out theirs.
    QTextLayout layout(text, painter->font());
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    // No line width is set, so the whole text lies on this single line.
    QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal x = box.x() + centre(box.width()) - centre(line.naturalTextWidth());
    const qreal y = box.y() + centre(box.height()) - centre(line.height()) + offset;
    line.draw(painter, QPointF(x, y));
    // Returns the line's top: y is where the line is drawn.
    return y;
}

void CalendarGrid::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    // A new size moves every cell, so the whole item is repainted; a move alone asks for nothing.
    if (newGeometry.size() != oldGeometry.size())
        updateAll();
}

void CalendarGrid::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Another window paints a new picture.
    if (change == ItemSceneChange)
        updateAll();
}

QSGNode *CalendarGrid::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    QSGNode *node = QQuickPaintedItem::updatePaintNode(oldNode, data);
    // A returned node means the picture was painted. When the base class gives no node, the next
    // request must still be whole.
    m_wholePending = !node;
    return node;
}
