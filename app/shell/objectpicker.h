#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>

// The tree picker a field opens to choose its project, folder or context:
// hung from the field's upper part with its right edge 30 in from the
// field's, opened at the field's object, leaving out the object being
// edited; the user's pick is told by chosen(). The popup helper and the
// picker are documents, called by their names (showTreeViewPopup;
// filteredObjectId, moveTo, selectTreeItem, itemChanged).
class ObjectPicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY settingsChanged)
    Q_PROPERTY(QQuickItem *field MEMBER m_field NOTIFY settingsChanged)
    // "PROJECT", "FOLDER" or "CONTEXT".
    Q_PROPERTY(QString objectType MEMBER m_objectType NOTIFY settingsChanged)
    Q_PROPERTY(QString objectId MEMBER m_objectId NOTIFY settingsChanged)
    Q_PROPERTY(QString filteredObjectId MEMBER m_filteredObjectId NOTIFY settingsChanged)
    // The picker's size where there is room for it.
    Q_PROPERTY(QSizeF pickerSize MEMBER m_pickerSize NOTIFY settingsChanged)

public:
    explicit ObjectPicker(QObject *parent = nullptr);

    // Answers the picker, or null when none could be made.
    Q_INVOKABLE QObject *open();

Q_SIGNALS:
    void settingsChanged();
    void chosen(const QString &itemId);

private:
    QPointer<QObject> m_popups;
    QPointer<QQuickItem> m_field;
    QString m_objectType = QStringLiteral("PROJECT");
    QString m_objectId;
    QString m_filteredObjectId;
    QSizeF m_pickerSize;
};
