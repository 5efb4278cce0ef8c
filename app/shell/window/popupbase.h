#pragma once

#include <QQuickItem>

// The C++ side of every in-window popup: the document "Components/Popup"
// derives from it, so the popup helper holds its popups by this type and
// asks them to close or to take Return through it, never through a function
// of the document. What a popup does on Return is its document's: it sets
// takesReturn and acts on returnRequested.
class PopupBase : public QQuickItem
{
    Q_OBJECT
    // A click beside the popup hides it (a popup its row keeps) ...
    Q_PROPERTY(bool hideOnClick READ hideOnClick WRITE setHideOnClick NOTIFY hideOnClickChanged)
    // ... or hides it and lets it go.
    Q_PROPERTY(bool destroyOnClick READ destroyOnClick WRITE setDestroyOnClick NOTIFY destroyOnClickChanged)
    // True from the moment the popup goes away for good.
    Q_PROPERTY(bool destroying READ destroying NOTIFY destroyingChanged)
    // Whether Return, pressed while the popup is on top, is the popup's.
    Q_PROPERTY(bool takesReturn READ takesReturn WRITE setTakesReturn NOTIFY takesReturnChanged)

public:
    explicit PopupBase(QQuickItem *parent = nullptr);
    ~PopupBase() override;

    bool hideOnClick() const;
    void setHideOnClick(bool hide);
    bool destroyOnClick() const;
    void setDestroyOnClick(bool destroy);
    bool destroying() const;
    bool takesReturn() const;
    void setTakesReturn(bool takes);

    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();
    // Says aboutToBeDestroyed once and goes after the events already queued.
    Q_INVOKABLE void destroyPopup();
    // As a click beside it: a popup kept by its row hides, any other goes.
    Q_INVOKABLE void close();
    // Return while the popup is on top: answers whether the popup took it.
    bool confirm();
    // Says aboutToBeDestroyed unless it was said: the document calls it as
    // it is destroyed, while its own handlers still run (a popup that goes
    // with its parent).
    Q_INVOKABLE void announceDestruction();

Q_SIGNALS:
    void hideOnClickChanged();
    void destroyOnClickChanged();
    void destroyingChanged();
    void takesReturnChanged();
    // Said once, also when the popup goes with its parent.
    void aboutToBeDestroyed();
    void returnRequested();

private:
    bool m_hideOnClick = false;
    bool m_destroyOnClick = false;
    bool m_destroying = false;
    bool m_takesReturn = false;
};
