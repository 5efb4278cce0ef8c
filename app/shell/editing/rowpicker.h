#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QQuickItem;

// The tree picker of a row's project or context: hung under the chain that
// was clicked, or over it where there is more room, and kept inside the
// window. The row's document makes the picker where openRequested says and
// hands the user's pick to choose(), which reports it with the picker's kind.
class RowPicker : public QObject
{
    Q_OBJECT
    // The picker's full size, as far as the room allows.
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit RowPicker(QObject *parent = nullptr);

    QSizeF size() const;
    void setSize(const QSizeF &size);

    // treeModelType "PROJECT" or "CONTEXT"; selectedId, the row's own one,
    // shows chosen. Without a chain nothing opens.
    Q_INVOKABLE void open(QQuickItem *chain, const QString &treeModelType, const QVariant &selectedId);
    Q_INVOKABLE void choose(const QString &itemId);

Q_SIGNALS:
    void sizeChanged();
    // The picker of treeModelType is wanted at place (the coordinates of
    // the window's content), with selectedId chosen.
    void openRequested(const QString &treeModelType, const QRectF &place, const QVariant &selectedId);
    // An item of the tree (a project or context ID) was chosen.
    void chosen(const QString &treeModelType, const QString &itemId);

private:
    QSizeF m_size;
    QString m_treeModelType;
};
