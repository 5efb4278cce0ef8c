/*
 * Keeps a tree view's current row and its Ctrl/Shift-chosen rows as indices into the model, and
 * turns each kind of click into changes to them. click(), toggle(), extendTo() and
 * openContextMenu() each end in reportChoice(), which sets userChose and emits rowChosen();
 * goBack(), selectById(), clear() and releaseChoice() can clear userChose. Records are read
 * through record() at the time of asking, so indices mean the model's rows as they are then.
 * fold() changes the row count and finds the current row again; removal goes by depth through an
 * UpdateQueue.
 */
#include "treeselection.h"

#include "objectrecord.h"
#include "parentchain.h"
#include "sortmodel.h"
#include "treesortmodel.h"
#include "updatequeue.h"

#include <algorithm>

TreeSelection::TreeSelection(QObject *parent) : QObject(parent)
{
}

SortModel *TreeSelection::model() const
{
    return m_model;
}

void TreeSelection::setModel(SortModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

int TreeSelection::currentIndex() const
{
    return m_current;
}

void TreeSelection::setCurrentIndex(int index)
{
    if (m_current == index)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged();
}

QVariantList TreeSelection::selectedItems() const
{
    QVariantList list;
    list.reserve(m_chosen.size());
    for (int index : m_chosen)
        list.append(index);
    return list;
}

bool TreeSelection::userChose() const
{
    return m_userChose;
}

int TreeSelection::selectionCount() const
{
    return m_chosen.size();
}

QVariant TreeSelection::record(int index) const
{
    SortModel *model = m_model;
    // No model or a negative index gives an invalid QVariant; a null object from the model does
    // too, so callers test isValid().
    if (!model || index < 0)
        return QVariant();
    const QVariant object = model->getObjectByIndex(index);
    return object.isNull() ? QVariant() : object;
}

QVariantList TreeSelection::chosenRecords() const
{
    QVariantList records;
    for (int index : m_chosen) {
        const QVariant object = record(index);
        // Rows that give no record are dropped, so the list can be shorter than selectionCount.
        if (object.isValid())
            records.append(object);
    }
    return records;
}

void TreeSelection::setChosen(const QList<int> &chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    Q_EMIT selectedItemsChanged();
}

void TreeSelection::click(int index)
{
    // With chosen rows, a click emits itemSelected() even on the current row, since the chosen
    // rows disappear.
    if (!m_chosen.isEmpty()) {
        setChosen({});
        setCurrentIndex(index);
        Q_EMIT itemSelected();
    } else if (m_current != index) {
        setCurrentIndex(index);
        Q_EMIT itemSelected();
    }
    // A click on the current row keeps it: the page stays at its node
    // instead of falling back to the root's list.
    reportChoice();
}

void TreeSelection::toggle(int index)
{
    QList<int> chosen = m_chosen;
    const int current = m_current;
    // Example: current row 3 with nothing chosen, Ctrl-click on 5 gives [3, 5] and the focus goes
    // to 5; a later Ctrl-click on 3 removes it and leaves no current row.
    if (current >= 0 && current != index && !chosen.contains(current))
        chosen.append(current);
    const int at = chosen.indexOf(index);
    if (at >= 0) {
        chosen.removeAt(at);
        if (index == current)
            setCurrentIndex(-1);
    } else {
        chosen.append(index);
        Q_EMIT focusRequested(index);
    }
    // Sorting keeps the chosen rows ascending whatever order they were toggled in.
    std::sort(chosen.begin(), chosen.end());
    setChosen(chosen);
    reportChoice();
}

void TreeSelection::extendTo(int index)
{
    if (m_chosen.isEmpty() && m_current < 0) {
        click(index);
        return;
    }
    // Example: anchor 4 and a Shift-click on 1 give [1, 2, 3, 4], replacing any earlier chosen
    // rows; the current row stays 4.
    const int anchor = m_current >= 0 ? m_current : m_chosen.first();
    QList<int> range;
    for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
        range.append(i);
    setChosen(range);
    reportChoice();
}

void TreeSelection::openContextMenu(int index)
{
    // With chosen rows, the menu concerns them and the current row stays.
    if (m_chosen.isEmpty() && m_current != index) {
        setCurrentIndex(index);
        Q_EMIT itemSelected();
    }
    reportChoice();
}

void TreeSelection::goBack()
{
    setUserChose(false);
    // From row 0 the tree falls back to no current row; at -1 only userChose is cleared.
    if (m_current > 0) {
        setCurrentIndex(m_current - 1);
        Q_EMIT itemSelected();
    } else if (m_current == 0) {
        setCurrentIndex(-1);
        Q_EMIT itemDeselected();
    }
}

void TreeSelection::goForward()
{
    SortModel *model = m_model;
    const int count = model ? model->rowCount() : 0;
    // Example: with 5 rows and current row 4, it stays 4; an empty model gives -1. No signal is
    // emitted.
    setCurrentIndex(std::min(m_current + 1, count - 1));
}

void TreeSelection::selectById(const QVariant &id, bool report)
{
    SortModel *model = m_model;
    if (!model)
        return;
    // A JavaScript null arrives as a Nullptr-typed QVariant and counts as no row.
    const bool none = !id.isValid() || id.userType() == QMetaType::Nullptr;
    const int index = none ? -1 : model->getIndexByObjectId(id.toString());
    // The node chosen again where the tree was read anew stays the user's.
    if (index < 0 || id.toString() != record(m_current).toMap().value(RecordKey::Id).toString())
        setUserChose(false);
    setCurrentIndex(index);
    if (!report)
        return;
    if (index >= 0)
        Q_EMIT itemSelected();
    else
        Q_EMIT itemDeselected();
}

void TreeSelection::clear()
{
    setCurrentIndex(-1);
    setChosen({});
    setUserChose(false);
}

void TreeSelection::releaseChoice()
{
    setUserChose(false);
}

void TreeSelection::reportChoice()
{
    setUserChose(true);
    Q_EMIT rowChosen();
}

void TreeSelection::setUserChose(bool chose)
{
    if (m_userChose == chose)
        return;
    m_userChose = chose;
    Q_EMIT userChoseChanged();
}

void TreeSelection::clearChosen()
{
    setChosen({});
}

void TreeSelection::fold(int index, bool collapsable, bool hasChildren, bool opened)
{
    // Folding needs a TreeSortModel; other models, or a row without a record, leave things
    // unchanged.
    auto *model = qobject_cast<TreeSortModel *>(m_model.data());
    const QVariantMap object = record(index).toMap();
    if (!model || object.isEmpty())
        return;
    const int current = m_current;
    // The current record is read before the fold, because the fold shifts the indices.
    const QVariantMap currentObject = record(current).toMap();
    const int before = model->rowCount();
    const QString id = object.value(QStringLiteral("ID")).toString();
    if (collapsable && hasChildren && !opened)
        model->openItem(id);
    else
        model->closeItem(id);
    const int removed = before - model->rowCount();
    // Example: folding row 2, whose children fill rows 3 to 5, while row 4 is current removes 3
    // rows; 2 < 4 <= 5, so row 2 becomes current. Opening a row removes none and takes the other
    // branch.
    if (removed > 0 && index < current && current <= index + removed) {
        setCurrentIndex(index);
        Q_EMIT itemSelected();
    } else if (!currentObject.isEmpty()) {
        setCurrentIndex(model->getIndexByObjectId(currentObject.value(QStringLiteral("ID")).toString()));
    }
}

QVariantList TreeSelection::removalOrder(const QVariantList &records, const QString &keptId)
{
    QList<int> positions;
    for (int i = 0; i < records.size(); ++i) {
        const QString id = records.at(i).toMap().value(QStringLiteral("ID")).toString();
        // "No context" (empty ID) and keptId are never removed.
        if (!id.isEmpty() && id != keptId)
            positions.append(i);
    }
    auto level = [&records](int position) {
        return records.at(position).toMap().value(QStringLiteral("LEVEL")).toInt();
    };
    // Deepest LEVEL first; the stable sort keeps equal levels in input order. Example: levels [1,
    // 2, 1] give positions [1, 0, 2].
    std::stable_sort(positions.begin(), positions.end(), [&level](int a, int b) { return level(a) > level(b); });
    QVariantList order;
    for (int position : positions)
        order.append(position);
    return order;
}

void TreeSelection::remove(const QVariantList &records, UpdateQueue *updater, const QString &keptId)
{
    if (!updater)
        return;
    for (const QVariant &position : removalOrder(records, keptId)) {
        const QVariantMap record = records.at(position.toInt()).toMap();
        if (record.contains(QStringLiteral("FOLDER")))
            updater->removeProject(record);
        else
            updater->removeContext(record);
    }
}

void TreeSelection::removeChosen(UpdateQueue *updater, const QString &keptId)
{
    const QVariantList records = chosenRecords();
    // The records are read before the chosen indices are cleared, and removal works from those
    // records.
    clearChosen();
    remove(records, updater, keptId);
}

void TreeSelection::requestRemoval()
{
    Q_EMIT removalRequested();
}

bool TreeSelection::liesWithin(const QString &objectId, const QString &ancestorId, const QJSValue &lookup)
{
    return ParentChain::isAtOrAbove(ancestorId, objectId, [lookup](const QString &id) {
        // call() is not const, so the captured lookup is copied. An answer that is not an object,
        // or a PARENT that is not a string, gives an empty parent and ends the walk.
        QJSValue callable = lookup;
        const QJSValue object = callable.call({QJSValue(id)});
        const QJSValue parent = object.isObject() ? object.property(QStringLiteral("PARENT")) : QJSValue();
        return parent.isString() ? parent.toString() : QString();
    });
}
