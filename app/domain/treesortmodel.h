#pragma once

#include "sortmodel.h"

// The sort model over a TreeModel. Every row is followed by its visible
// descendants; siblings stand in the user's manual order or, without one, by
// dates and names; rows of different branches follow their ancestors. A row
// can be dragged within its level, which stores the level's positions in the
// tree's sort hash under the parent's ID or "root_" plus the tree's name.
//
// The subclasses supply the record lookup, the stored positions and the filter.
class TreeSortModel : public SortModel
{
    Q_OBJECT

public:
    TreeSortModel(const QString &treeName, QObject *parent = nullptr);
    ~TreeSortModel() override;

    Q_INVOKABLE virtual void moveItem(int oldIndex, int newIndex);
    // The position of a row among the shown rows of its level.
    int convertToSameLevelListIndex(int row) const;

public Q_SLOTS:
    void openItem(const QString &objectId);
    void closeItem(const QString &objectId);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

    // Each answers true when left belongs above right.
    virtual bool sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const;
    virtual bool sameLevelSorting(const QVariantMap &left, const QVariantMap &right) const;
    // left is deeper than right; level is right's level (and the reverse).
    virtual bool leftLevelGreater(const QVariantMap &left, const QVariantMap &right, int level) const;
    virtual bool rightLevelGreater(const QVariantMap &left, const QVariantMap &right, int level) const;

    virtual QVariantMap *getObjectById(const QString &id) const = 0;
    virtual QHash<QString, int> loadSortHash(const QString &key) const = 0;
    virtual void saveSortHash(const QString &key, const QHash<QString, int> &hash) = 0;

    // The sort hash key of a record's siblings.
    QString listKey(const QVariantMap &record) const;
    // The user's order of two siblings: LeftFirst, RightFirst or NoDecision
    // when neither has a stored position. An unplaced sibling stands above.
    int manualOrder(const QVariantMap &left, const QVariantMap &right) const;

private:
    // The ancestor of record at the given level, or an empty map when the
    // chain is broken, circular or does not reach that level.
    QVariantMap ancestorAtLevel(const QVariantMap &record, int level) const;
    // A stable answer for records whose ancestry cannot be walked.
    static bool fallbackOrder(const QVariantMap &left, const QVariantMap &right);

    QString m_treeName;
};
