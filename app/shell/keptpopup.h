#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

// A popup that a form's row keeps for itself (the date popup of a date row):
// made hidden over the window's content while the row's document is made,
// before any Component.onCompleted handler runs, so the values a form gives
// its rows as it opens reach the popup at once; it goes with the keeper.
// toggle() shows it under the row or beside the form, or hides it again.
// The popup helper and the popup are documents, called by their functions'
// names (createKeptPopup; moveTo, show, hide, destroyPopup).
class KeptPopup : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY settingsChanged)
    // The popup's document and what it is made with.
    Q_PROPERTY(QString document MEMBER m_document NOTIFY settingsChanged)
    Q_PROPERTY(QVariantMap settings MEMBER m_settings NOTIFY settingsChanged)
    // The row the popup is placed at.
    Q_PROPERTY(QQuickItem *anchor MEMBER m_anchor NOTIFY settingsChanged)
    // Null when it could not be made, and once it went with the window.
    Q_PROPERTY(QObject *popup READ popup NOTIFY popupChanged)

public:
    explicit KeptPopup(QObject *parent = nullptr);
    ~KeptPopup() override;

    QObject *popup() const;

    void classBegin() override;
    void componentComplete() override;

    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void settingsChanged();
    void popupChanged();

private:
    QPointer<QObject> m_popups;
    QString m_document;
    QVariantMap m_settings;
    QPointer<QQuickItem> m_anchor;
    QPointer<QObject> m_popup;
};
