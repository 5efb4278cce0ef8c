/*
 * Keeps a selection as a set of record IDs over a SortModel. Each call maps rows to IDs through
 * idAt, and maps IDs back to rows by scanning the model in order. Every change goes through
 * setIds, which emits changed only when the set differs. The model's removals, layout changes and
 * resets queue one pass per event-loop turn that drops IDs the model no longer holds.
 */
#include "listselection.h"

#include "sortmodel.h"

#include <QTimer>

ListSelection::ListSelection(QObject *parent) : QObject(parent)
{
}

SortModel *ListSelection::model() const
{
    return m_model;
}

void ListSelection::setModel(SortModel *model)
{
    if (m_model == model)
        return;
    // The old model's connections go first, so its later signals cannot prune the selection kept
    // for the new one.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        m_connections << connect(model, &QAbstractItemModel::rowsRemoved, this, &ListSelection::keepPresentSoon);
        // A sort's change of layout may filter rows out as well.
        m_connections << connect(model, &QAbstractItemModel::layoutChanged, this, &ListSelection::keepPresentSoon);
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, &ListSelection::keepPresentSoon);
    }
    clear();
    Q_EMIT modelChanged();
}

int ListSelection::count() const
{
    return m_ids.size();
}

bool ListSelection::contains(const QString &id) const
{
    return m_ids.contains(id);
}

void ListSelection::setSelected(int row, bool selected)
{
    const QString id = idAt(row);
    // A row outside the model gives an empty ID and changes nothing; so does a request that
    // matches the present state.
    if (id.isEmpty() || m_ids.contains(id) == selected)
        return;
    QSet<QString> ids = m_ids;
    if (selected)
        ids.insert(id);
    else
        ids.remove(id);
    setIds(ids);
}

void ListSelection::selectOnly(int row)
{
    const QString id = idAt(row);
    setIds(id.isEmpty() ? QSet<QString>() : QSet<QString>{id});
}

void ListSelection::selectRange(int from, int to)
{
    QSet<QString> ids;
    const int first = qMax(0, qMin(from, to));
    // Example: from 7 and to 2 on a 5-row model give rows 2 to 4; with no model last is -1, and
    // the selection empties.
    const int last = m_model ? qMin(m_model->rowCount() - 1, qMax(from, to)) : -1;
    for (int row = first; row <= last; ++row) {
        const QString id = idAt(row);
        if (!id.isEmpty())
            ids.insert(id);
    }
    setIds(ids);
}

void ListSelection::setCurrent(int row)
{
    const QString id = idAt(row);
    if (!id.isEmpty() && id == m_currentId)
        return;
    const QString last = m_currentId;
    m_currentId = id;
    // Only the last current record selected, or none: nothing else to keep.
    if (!last.isEmpty() && !m_ids.isEmpty() && m_ids != QSet<QString>{last}) {
        // The last current ID joins the set so presentOf tells whether it is still in the model.
        // If it is gone and other selected records remain, those stay selected instead of the new
        // row alone.
        QSet<QString> present = presentOf(m_ids + QSet<QString>{last});
        if (!present.remove(last) && !present.isEmpty()) {
            setIds(present);
            return;
        }
    }
    selectOnly(row);
}

void ListSelection::clear()
{
    m_currentId.clear();
    setIds({});
}

QStringList ListSelection::ids() const
{
    QStringList ids;
    for (int row : rowsOf(m_ids))
        ids.append(idAt(row));
    return ids;
}

QVariantList ListSelection::records() const
{
    QVariantList records;
    for (int row : rowsOf(m_ids))
        records.append(m_model->getObjectByIndex(row));
    return records;
}

void ListSelection::setIds(const QSet<QString> &ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    Q_EMIT changed();
}

QString ListSelection::idAt(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return QString();
    return m_model->getObjectIdByIndex(row);
}

QList<int> ListSelection::rowsOf(const QSet<QString> &ids) const
{
    QList<int> rows;
    if (!m_model || ids.isEmpty())
        return rows;
    const int count = m_model->rowCount();
    // Stops once it has found as many rows as there are IDs, so a selection near the top skips the
    // rest of the model.
    for (int row = 0; row < count && rows.size() < ids.size(); ++row) {
        if (ids.contains(m_model->getObjectIdByIndex(row)))
            rows.append(row);
    }
    return rows;
}

QSet<QString> ListSelection::presentOf(const QSet<QString> &ids) const
{
    QSet<QString> present;
    for (int row : rowsOf(ids))
        present.insert(idAt(row));
    return present;
}

void ListSelection::keepPresentSoon()
{
    // Several signals in one turn share one queued pass; nothing is queued while the selection is
    // empty.
    if (m_ids.isEmpty() || m_keepPending)
        return;
    m_keepPending = true;
    QTimer::singleShot(0, this, &ListSelection::keepPresent);
}

void ListSelection::keepPresent()
{
    m_keepPending = false;
    setIds(presentOf(m_ids));
}
