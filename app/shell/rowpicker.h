#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QQuickItem;

// The tree picker of a row's project or context: made by the window's popup
// helper (its showTreeViewPopup), hung under the chain that was clicked, or over it where there is more room, and kept inside the popup
// layer; the item chosen in it is reported with the picker's kind.
class RowPicker : public QObject
{
    Q_OBJECT
    // The picker's full size, as far as the room allows.
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit RowPicker(QObject *parent = nullptr);

    QSizeF size() const;
    void setSize(const QSizeF &size);

    // Through popups (the window's popup helper); treeModelType "PROJECT" or
    // "CONTEXT"; selectedId, the row's own one, shows chosen.
    Q_INVOKABLE void open(QObject *popups, QQuickItem *chain, const QString &treeModelType,
                          const QVariant &selectedId);

Q_SIGNALS:
    void sizeChanged();
    // An item of the tree (a project or context ID) was chosen.
    void chosen(const QString &treeModelType, const QString &itemId);

private Q_SLOTS:
    void onItemChanged(const QString &itemId);

private:
    QSizeF m_size;
    QString m_treeModelType;
};
