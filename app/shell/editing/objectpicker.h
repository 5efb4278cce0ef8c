#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The tree picker a field opens to choose its project, folder or context:
// hung from the field's upper part with its right edge 30 in from the
// field's, opened at the field's object, leaving out the object being
// edited. The field's document makes the picker where openRequested says
// and hands the user's pick to choose(), which tells it by chosen().
class ObjectPicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *field MEMBER m_field NOTIFY settingsChanged)
    // "PROJECT", "FOLDER" or "CONTEXT".
    Q_PROPERTY(QString objectType MEMBER m_objectType NOTIFY settingsChanged)
    Q_PROPERTY(QString objectId MEMBER m_objectId NOTIFY settingsChanged)
    Q_PROPERTY(QString filteredObjectId MEMBER m_filteredObjectId NOTIFY settingsChanged)
    // The picker's size where there is room for it.
    Q_PROPERTY(QSizeF pickerSize MEMBER m_pickerSize NOTIFY settingsChanged)

public:
    explicit ObjectPicker(QObject *parent = nullptr);

    // Without a field nothing opens.
    Q_INVOKABLE void open();
    Q_INVOKABLE void choose(const QString &itemId);

Q_SIGNALS:
    void settingsChanged();
    // The picker of objectType is wanted at place (the window's
    // coordinates), opened at objectId, without filteredObjectId and what
    // lies below it.
    void openRequested(const QString &objectType, const QRectF &place, const QString &objectId,
                       const QString &filteredObjectId);
    void chosen(const QString &itemId);

private:
    QPointer<QQuickItem> m_field;
    QString m_objectType = QStringLiteral("PROJECT");
    QString m_objectId;
    QString m_filteredObjectId;
    QSizeF m_pickerSize;
};
