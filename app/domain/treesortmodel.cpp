/*
 * Orders the flat rows of a tree source so that each record stands below its parent and siblings
 * are ordered among themselves. lessThan finds where the two rows' branches meet. Siblings go
 * straight to sameBranchSorting, and rows at one level are walked up to children of a common
 * parent. A row at a deeper level is first lifted to the other row's level. Walks that meet a
 * missing record fall back to ID order. moveItem saves manual positions per sibling list, keyed by
 * listKey, which manualOrder reads back; openItem and closeItem are passed on to the source by
 * name.
 */
#include "treesortmodel.h"

#include "objectrecord.h"
#include "parentchain.h"

namespace {

QString textOf(const QVariantMap &record, const QString &key)
{
    return record.value(key).toString();
}

int levelOf(const QVariantMap &record)
{
    return record.value(RecordKey::Level).toInt();
}

// The parent a row stands under: none at LEVEL 0, where the store's tree puts
// a record whose PARENT closes a parent cycle.
QString parentOf(const QVariantMap &record)
{
    // Without a LEVEL key, the PARENT value is used as it stands.
    const auto level = record.constFind(RecordKey::Level);
    if (level != record.cend() && level->toInt() == 0)
        return QString();
    return textOf(record, RecordKey::Parent);
}

} // namespace

TreeSortModel::TreeSortModel(const QString &treeName, QObject *parent) : SortModel(parent), m_treeName(treeName)
{
}

TreeSortModel::~TreeSortModel() = default;

void TreeSortModel::openItem(const QString &objectId)
{
    // Called by name, so any source with an openItem slot is served; Qt::DirectConnection runs it
    // before this call returns.
    if (QAbstractItemModel *source = sourceModel())
        QMetaObject::invokeMethod(source, "openItem", Qt::DirectConnection, Q_ARG(QString, objectId));
}

void TreeSortModel::closeItem(const QString &objectId)
{
    if (QAbstractItemModel *source = sourceModel())
        QMetaObject::invokeMethod(source, "closeItem", Qt::DirectConnection, Q_ARG(QString, objectId));
}

bool TreeSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariantMap leftRecord = recordAt(left);
    const QVariantMap rightRecord = recordAt(right);
    const QString leftParent = parentOf(leftRecord);
    const QString rightParent = parentOf(rightRecord);
    // Siblings, two roots included, are ordered by the branch rule directly.
    if (leftParent == rightParent)
        return sameBranchSorting(leftRecord, rightRecord);
    const int leftLevel = levelOf(leftRecord);
    const int rightLevel = levelOf(rightRecord);
    if (leftLevel == rightLevel)
        return sameLevelSorting(leftRecord, rightRecord);
    // A parent comes before its own child. Example: for root A and its child A1, lessThan(A, A1)
    // is true and lessThan(A1, A) is false.
    if (textOf(leftRecord, RecordKey::Id) == rightParent)
        return true;
    if (textOf(rightRecord, RecordKey::Id) == leftParent)
        return false;
    // Example: for A1 under root A against root B, A1 is lifted to A and sorts wherever A sorts
    // against B, so B never splits A's subtree.
    if (leftLevel > rightLevel)
        return leftLevelGreater(leftRecord, rightRecord, rightLevel);
    return rightLevelGreater(leftRecord, rightRecord, leftLevel);
}

bool TreeSortModel::sameLevelSorting(const QVariantMap &left, const QVariantMap &right) const
{
    QVariantMap a = left;
    QVariantMap b = right;
    ParentChain aChain(textOf(a, RecordKey::Id));
    ParentChain bChain(textOf(b, RecordKey::Id));
    // Both sides climb one level per step until their parents match, and the records reached there
    // are compared as siblings.
    while (parentOf(a) != parentOf(b)) {
        aChain.next(parentOf(a));
        bChain.next(parentOf(b));
        const QVariantMap *aRecord = aChain.atEnd() ? nullptr : getObjectById(aChain.current());
        const QVariantMap *bRecord = bChain.atEnd() ? nullptr : getObjectById(bChain.current());
        // A missing ancestor or a parent cycle: the walk cannot decide.
        if (!aRecord || !bRecord)
            return fallbackOrder(left, right);
        a = *aRecord;
        b = *bRecord;
    }
    return sameBranchSorting(a, b);
}

QVariantMap TreeSortModel::ancestorAtLevel(const QVariantMap &record, int level) const
{
    QVariantMap current = record;
    ParentChain chain(textOf(record, RecordKey::Id));
    // The walk climbs at least one step; callers pass the shallower row's level, which is below
    // the record's own.
    do {
        chain.next(textOf(current, RecordKey::Parent));
        const QVariantMap *parent = chain.atEnd() ? nullptr : getObjectById(chain.current());
        if (!parent)
            return {};
        current = *parent;
    } while (levelOf(current) > level);
    // Overshooting, as with a gap in LEVEL values, gives an empty map, and the caller then falls
    // back to ID order.
    return levelOf(current) == level ? current : QVariantMap();
}

bool TreeSortModel::leftLevelGreater(const QVariantMap &left, const QVariantMap &right, int level) const
{
    const QVariantMap ancestor = ancestorAtLevel(left, level);
    if (ancestor.isEmpty())
        return fallbackOrder(left, right);
    // A descendant stands below its ancestor.
    if (textOf(ancestor, RecordKey::Id) == textOf(right, RecordKey::Id))
        return false;
    return sameLevelSorting(ancestor, right);
}

bool TreeSortModel::rightLevelGreater(const QVariantMap &left, const QVariantMap &right, int level) const
{
    const QVariantMap ancestor = ancestorAtLevel(right, level);
    if (ancestor.isEmpty())
        return fallbackOrder(left, right);
    if (textOf(ancestor, RecordKey::Id) == textOf(left, RecordKey::Id))
        return true;
    return sameLevelSorting(left, ancestor);
}

bool TreeSortModel::fallbackOrder(const QVariantMap &left, const QVariantMap &right)
{
    // Compares IDs as strings, giving a fixed order when the tree walk cannot decide.
    return textOf(left, RecordKey::Id) < textOf(right, RecordKey::Id);
}

bool TreeSortModel::sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const
{
    return datesThenNameOrder(left, right);
}

QString TreeSortModel::listKey(const QVariantMap &record) const
{
    const QString parentId = parentOf(record);
    // Example: a top-level row in a tree named "contexts" uses "root_contexts"; any other row uses
    // its parent's ID.
    return parentId.isEmpty() ? QStringLiteral("root_") + m_treeName : parentId;
}

int TreeSortModel::manualOrder(const QVariantMap &left, const QVariantMap &right) const
{
    // Positions for both rows come from the left row's list only.
    const QHash<QString, int> positions = loadSortHash(listKey(left));
    const int leftPosition = positions.value(textOf(left, RecordKey::Id), -1);
    const int rightPosition = positions.value(textOf(right, RecordKey::Id), -1);
    if (leftPosition != -1 && rightPosition != -1) {
        if (leftPosition == rightPosition)
            return NoDecision;
        return leftPosition < rightPosition ? LeftFirst : RightFirst;
    }
    // When exactly one row has a saved position, the row without one goes first; when neither has
    // one, there is no decision.
    if (leftPosition != rightPosition)
        return leftPosition == -1 ? LeftFirst : RightFirst;
    return NoDecision;
}

int TreeSortModel::convertToSameLevelListIndex(int row) const
{
    if (row <= 0)
        return row;
    // Example: with levels 0, 1, 0, 1, 1, row 4 gets index 2, counting earlier rows of its level
    // whatever their parent.
    const int level = levelOf(getObjectByIndex(row).toMap());
    int count = 0;
    for (int i = 0; i < row; ++i) {
        if (levelOf(getObjectByIndex(i).toMap()) == level)
            ++count;
    }
    return count;
}

void TreeSortModel::moveItem(int oldIndex, int newIndex)
{
    // A target outside the rows is ignored; oldIndex is checked only through the empty-record test
    // below.
    if (oldIndex == newIndex || newIndex < 0 || newIndex >= rowCount())
        return;
    const QVariantMap moved = getObjectByIndex(oldIndex).toMap();
    if (moved.isEmpty())
        return;
    const int level = levelOf(moved);
    const int from = convertToSameLevelListIndex(oldIndex);
    const int to = convertToSameLevelListIndex(newIndex);

    QHash<QString, int> positions;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QVariantMap record = getObjectByIndex(row).toMap();
        if (levelOf(record) != level)
            continue;
        const int position = convertToSameLevelListIndex(row);
        // Example: moving from 1 to 3 puts the moved row at 3 and shifts positions 2 and 3 down to
        // 1 and 2; rows outside that range keep theirs.
        int newPosition = position;
        if (position == from)
            newPosition = to;
        else if (from < to && from < position && position <= to)
            newPosition = position - 1;
        else if (to < from && to <= position && position < from)
            newPosition = position + 1;
        positions.insert(textOf(record, RecordKey::Id), newPosition);
    }
    // Every row of the moved level is written under the moved row's list key, and the source is
    // then refreshed so the new order shows.
    saveSortHash(listKey(moved), positions);
    forceUpdateSourceModel();
}
