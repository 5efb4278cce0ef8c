#pragma once

#include <QMetaObject>
#include <QQuickItem>

// Whether a list's rows run past it, and so whether it shows its scroll bar,
// decided in the window's layout pass before a frame, after the view has
// laid out its rows for that frame: the bar and the rows it goes with are
// drawn in the same frame (a decision after the events at hand may come
// after the frame and take one more). The bar narrows the view, which lays
// the rows out again and may change the content's height; a change asks for
// the decision again in the same pass. A bar shown in a frame's pass stays
// for that frame: a content that fits only beside the bar (one that is
// taller as it widens) would turn the decision over and over. Kept over rows
// that fit, it is decided again after the frame, unless the pass had just
// taken it away, which showed that the rows run past without it.
class ScrollBarPlacement : public QQuickItem
{
    Q_OBJECT
    // The view's content height and its own height.
    Q_PROPERTY(qreal contentHeight READ contentHeight WRITE setContentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(qreal viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewHeightChanged)
    // Whether to decide: a hidden list keeps its bar's place.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool runsPast READ runsPast NOTIFY runsPastChanged)

public:
    explicit ScrollBarPlacement(QQuickItem *parent = nullptr);

    qreal contentHeight() const;
    void setContentHeight(qreal height);
    qreal viewHeight() const;
    void setViewHeight(qreal height);
    bool active() const;
    void setActive(bool active);
    bool runsPast() const;

Q_SIGNALS:
    void contentHeightChanged();
    void viewHeightChanged();
    void activeChanged();
    void runsPastChanged();

protected:
    void updatePolish() override;

private:
    void frameDrawn();

    qreal m_contentHeight = 0;
    qreal m_viewHeight = 0;
    bool m_active = true;
    bool m_runsPast = false;
    // What the pass before the coming frame did with the bar, and whether it
    // is to be decided again after that frame.
    bool m_shownInPass = false;
    bool m_hiddenInPass = false;
    bool m_decideAgain = false;
    QMetaObject::Connection m_frame;
};
