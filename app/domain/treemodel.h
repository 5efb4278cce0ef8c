#pragma once

#include "databasehandler.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>

class TreeModelPrivate;

// Shows a tree of records (contexts, or folders and projects) as a flat list:
// the roots and, below every opened row, its children, each row directly
// followed by its own visible descendants. It neither sorts nor filters; a
// tree sort model on top does. Rows keep copies of the records and name their
// children by ID, so nothing here points into the store between updates.
class TreeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        treeItemRole = Qt::UserRole + 1, // 257: the row's record, without CHILDREN
        hasChildrenRole,                 // 258: a child is not completed
        isItemOpenedRole                 // 259: the row is opened
    };
    Q_ENUM(Roles)

    using ItemsFunction = std::function<QList<QVariantMap *>()>;
    using ItemByIdFunction = std::function<QVariantMap *(const QString &)>;

    // The rows follow the store's reloads; the functions read the same store.
    TreeModel(const ItemsFunction &getItems, const ItemByIdFunction &getItemById, QObject *parent = nullptr,
              DatabaseHandler *store = DatabaseHandler::instance());
    ~TreeModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void update();
    Q_INVOKABLE void requestDeletion();
    Q_INVOKABLE void clear();

public Q_SLOTS:
    void openItem(const QString &objectId);
    void closeItem(const QString &objectId);

protected:
    // The current records of a row's children, as the store gives them now;
    // children the store no longer knows are left out.
    QList<QVariantMap *> childRecords(const QModelIndex &index) const;

private:
    friend class TreeModelPrivate;
    std::unique_ptr<TreeModelPrivate> d;
};
