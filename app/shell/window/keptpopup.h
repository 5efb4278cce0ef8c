#pragma once

#include "popupmanager.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

// A popup that a form's row keeps for itself (the date popup of a date row):
// made hidden over the window's content while the row's document is made,
// before any Component.onCompleted handler runs, so the values a form gives
// its rows as it opens reach the popup at once; it goes with the keeper.
// toggle() asks the document to show it under the row or beside the form
// (showRequested), or to hide it again (hideRequested).
class KeptPopup : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(PopupManager *popups READ popups WRITE setPopups NOTIFY settingsChanged)
    // The popup's document and what it is made with.
    Q_PROPERTY(QString document MEMBER m_document NOTIFY settingsChanged)
    Q_PROPERTY(QVariantMap settings MEMBER m_settings NOTIFY settingsChanged)
    // The row the popup is placed at.
    Q_PROPERTY(QQuickItem *anchor MEMBER m_anchor NOTIFY settingsChanged)
    // The size of the popup's content, which is placed so that it fits.
    Q_PROPERTY(QSizeF popupSize MEMBER m_popupSize NOTIFY settingsChanged)
    // Null when it could not be made, and once it went with the window.
    Q_PROPERTY(QQuickItem *popup READ popup NOTIFY popupChanged)

public:
    explicit KeptPopup(QObject *parent = nullptr);
    ~KeptPopup() override;

    PopupManager *popups() const;
    void setPopups(PopupManager *popups);
    QQuickItem *popup() const;

    void classBegin() override;
    void componentComplete() override;

    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void settingsChanged();
    void popupChanged();
    // The popup is to show with its content at (x, y) of the area it covers.
    void showRequested(qreal x, qreal y);
    void hideRequested();

private:
    QPointer<PopupManager> m_popups;
    QString m_document;
    QVariantMap m_settings;
    QPointer<QQuickItem> m_anchor;
    QSizeF m_popupSize;
    QPointer<QQuickItem> m_popup;
};
