/*
 * Keeps a list page's current record (its id, its row and the row's record) steady while the list
 * model changes. Every about-to signal of the model marks a follow as pending. Each finished
 * change schedules follow() for the next event-loop turn, which finds the current record's row
 * again, or else picks the row it vacated. Up and down moves and the clipboard commands arrive
 * from a ContentArea and count only while receivesCommands is set. The edited record is checked
 * against the store on each store signal and dropped when it is missing or marked deleted.
 */
#include "listpagecontroller.h"

#include "clipboard.h"
#include "contentarea.h"
#include "pasteplace.h"
#include "predefineddatahelper.h"
#include "records.h"
#include "sortmodel.h"

#include <QScopedValueRollback>
#include <QTimer>

ListPageController::ListPageController(QObject *parent, DatabaseHandler *store, PredefinedDataHelper *predefined)
    : QObject(parent), m_store(store), m_predefined(predefined)
{
    // Any change may remove the panel's record: a project's removal takes its
    // tasks and projects below with one signal, and a page hidden behind
    // another reads its rows again only when shown.
    connect(m_store, &DatabaseHandler::taskUpdated, this, &ListPageController::checkEditedRecord);
    connect(m_store, &DatabaseHandler::projectUpdated, this, &ListPageController::checkEditedRecord);
    connect(m_store, &DatabaseHandler::contextUpdated, this, &ListPageController::checkEditedRecord);
    connect(m_store, &DatabaseHandler::databaseReloaded, this, &ListPageController::checkEditedRecord);
}

ContentArea *ListPageController::commandSource() const
{
    return m_commandSource;
}

void ListPageController::setCommandSource(ContentArea *source)
{
    if (m_commandSource == source)
        return;
    // Drops the old source's connections so a replaced source no longer drives this page.
    for (const QMetaObject::Connection &connection : qAsConst(m_commandConnections))
        disconnect(connection);
    m_commandConnections.clear();
    m_commandSource = source;
    if (source) {
        m_commandConnections << connect(source, &ContentArea::requestUp, this, [this] {
            // Moves only while this page receives commands and moves are not blocked; step ignores
            // a move past either end.
            if (m_receivesCommands && !m_movesBlocked)
                step(-1);
        });
        m_commandConnections << connect(source, &ContentArea::requestDown, this, [this] {
            if (m_receivesCommands && !m_movesBlocked)
                step(1);
        });
        // The clipboard commands pass through relay, which drops them while this page does not
        // receive commands.
        m_commandConnections << connect(source, &ContentArea::copyClicked, this,
                                        [this] { relay(&ListPageController::copyRequested); });
        m_commandConnections << connect(source, &ContentArea::cutClicked, this,
                                        [this] { relay(&ListPageController::cutRequested); });
        m_commandConnections << connect(source, &ContentArea::deleteClicked, this,
                                        [this] { relay(&ListPageController::deleteRequested); });
        m_commandConnections << connect(source, &ContentArea::pasteClicked, this,
                                        [this] { relay(&ListPageController::pasteRequested); });
    }
    Q_EMIT commandSourceChanged();
}

bool ListPageController::receivesCommands() const
{
    return m_receivesCommands;
}

void ListPageController::setReceivesCommands(bool receives)
{
    if (m_receivesCommands == receives)
        return;
    m_receivesCommands = receives;
    Q_EMIT receivesCommandsChanged();
}

bool ListPageController::movesBlocked() const
{
    return m_movesBlocked;
}

void ListPageController::setMovesBlocked(bool blocked)
{
    if (m_movesBlocked == blocked)
        return;
    m_movesBlocked = blocked;
    Q_EMIT movesBlockedChanged();
}

QAbstractItemModel *ListPageController::model() const
{
    return m_model;
}

void ListPageController::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    // The old model's signals must stop reaching this page before it watches the new one.
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = model;
    if (model)
        watchModel();
    Q_EMIT modelChanged();
    // Flipping the flag tells the document the rows changed; its value means nothing of its own.
    flipListModelUpdated();
    // Rows of another list: the record chosen in the last one is not here.
    m_followPending = false;
    m_vacatedRow = -1;
    // With an empty id and row -1 the current record is cleared, and currentChanged is emitted
    // only if something had been set.
    setCurrent(QString(), -1);
}

void ListPageController::watchModel()
{
    QAbstractItemModel *model = m_model;
    // Only a SortModel reports updated, so other models get no flag flip and no edited-record
    // check from onModelUpdated.
    if (auto *sorted = qobject_cast<SortModel *>(model))
        m_modelConnections << connect(sorted, &SortModel::updated, this, &ListPageController::onModelUpdated);
    // Removal also notes where the current row was, for follow() to fall back on.
    m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                  &ListPageController::beforeRowsGo);
    m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                  &ListPageController::beforeChange);
    m_modelConnections << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                                  &ListPageController::beforeChange);
    m_modelConnections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                                  &ListPageController::beforeChange);
    m_modelConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                  &ListPageController::beforeChange);
    // Every finished change schedules follow(); the matching about-to signals have already set the
    // follow as pending.
    for (auto done : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::rowsInserted})
        m_modelConnections << connect(model, done, this, &ListPageController::followSoon);
    m_modelConnections << connect(model, &QAbstractItemModel::rowsMoved, this, &ListPageController::followSoon);
    m_modelConnections << connect(model, &QAbstractItemModel::layoutChanged, this, &ListPageController::followSoon);
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, &ListPageController::followSoon);
}

bool ListPageController::listModelUpdated() const
{
    return m_listModelUpdated;
}

QString ListPageController::currentRecordId() const
{
    return m_currentId;
}

int ListPageController::currentIndex() const
{
    return m_currentRow;
}

bool ListPageController::currentIsTask() const
{
    return !m_currentId.isEmpty() && Records::kind(m_currentShown) == QLatin1String("task");
}

bool ListPageController::currentIsRepeated() const
{
    return currentIsTask() && m_currentShown.contains(RecordKey::Repeated);
}

// The built-in projects are neither copied nor removed.
bool ListPageController::currentEditable() const
{
    if (m_currentId.isEmpty())
        return false;
    const QString kind = Records::kind(m_currentShown);
    if (kind != QLatin1String("project") || !m_predefined)
        return true;
    // The built-in projects are told apart by comparing ids with the predefined ones.
    return m_currentId != m_predefined->zelvoBoxId() && m_currentId != m_predefined->oneStepActionsId();
}

QString ListPageController::editedRecordId() const
{
    return m_editedId;
}

void ListPageController::setEditedRecordId(const QString &id)
{
    if (m_editedId == id)
        return;
    m_editedId = id;
    m_editedKind.clear();
    if (!id.isEmpty()) {
        const int row = rowOf(id);
        // The kind is taken from the list row when the record is listed, else from whichever store
        // table has the id; checkEditedRecord uses it to pick the table.
        m_editedKind = Records::kind(row >= 0 ? rowRecord(row) : storedAnyKind(id));
    }
    Q_EMIT editedRecordIdChanged();
}

PastePlace *ListPageController::pastePlace() const
{
    return m_pastePlace;
}

void ListPageController::setPastePlace(PastePlace *place)
{
    if (m_pastePlace == place)
        return;
    m_pastePlace = place;
    Q_EMIT servicesChanged();
}

Clipboard *ListPageController::clipboard() const
{
    return m_clipboard;
}

void ListPageController::setClipboard(Clipboard *clipboard)
{
    if (m_clipboard == clipboard)
        return;
    m_clipboard = clipboard;
    Q_EMIT servicesChanged();
}

void ListPageController::select(int row)
{
    // A row of the page's own ("No context") is current without a record.
    const bool listed = m_model && row >= 0 && row < m_model->rowCount();
    // The handlers of currentChanged (the edit panel showing the record) can
    // make the list lay out the rows' changes it still had pending and move
    // its current row along with them: that move is not the user's.
    const QScopedValueRollback<bool> selecting(m_selecting, true);
    // For row 3 holding id "a", current becomes ("a", 3); for a row past the end, idAt gives an
    // empty id and the row is stored as -1.
    setCurrent(idAt(row), listed ? row : -1);
    // Emitted even when nothing changed, so the view lines up with the controller's row.
    Q_EMIT selectionMoved(m_currentRow);
}

void ListPageController::selectRecord(const QString &id)
{
    // A record that is not listed gets row -1, which clears the current record.
    select(id.isEmpty() ? -1 : rowOf(id));
}

void ListPageController::clearCurrent()
{
    select(-1);
}

void ListPageController::viewMoved(int row)
{
    // The row the view already agrees with, or a move caused by select's own handlers, changes
    // nothing.
    if (row == m_currentRow || m_selecting)
        return;
    if (m_followPending) {
        // The list lets go of its row as its rows change: the record decides
        // where the current row goes once they have.
        if (row < 0)
            return;
        // The same record where the list's rows put it.
        if (idAt(row) == m_currentId) {
            // Only the row is updated; the record stays the one already followed.
            setCurrent(m_currentId, row);
            return;
        }
        // Another record chosen meanwhile: it is followed from now on.
        m_followPending = false;
        m_vacatedRow = -1;
    }
    select(row);
}

void ListPageController::step(int rows)
{
    if (!m_model)
        return;
    // With no current row (-1), step(1) gives target 0 and selects the first row; step(-1) from
    // row 0 gives -1 and is ignored.
    const int target = m_currentRow + rows;
    if (target >= 0 && target < m_model->rowCount())
        select(target);
}

QVariantMap ListPageController::currentRecord() const
{
    if (m_currentId.isEmpty())
        return {};
    // While a follow is pending the row may be stale, so the record captured by setCurrent is used
    // instead.
    const int row = m_followPending ? -1 : rowOf(m_currentId);
    const QVariantMap shown = row >= 0 ? rowRecord(row) : m_currentShown;
    // Missing or deleted records give an empty map, which opens no editor.
    const QVariantMap stored = storedRecord(shown);
    if (stored.isEmpty())
        return {};
    // An occurrence stands for its series on one day: the row tells which.
    return shown.contains(RecordKey::Repeated) ? shown : stored;
}

void ListPageController::openEditor(const QVariantMap &row, const QString &kind)
{
    const QString id = row.value(RecordKey::Id).toString();
    if (id.isEmpty())
        return;
    selectRecord(id);
    // The editor opens only when the selection actually took the record, that is, when it is
    // listed.
    if (m_currentId != id)
        return;
    const QVariantMap record = currentRecord();
    if (!record.isEmpty())
        Q_EMIT editorRequested(kind, record);
}

bool ListPageController::paste()
{
    if (!m_pastePlace || !m_clipboard)
        return false;
    // The outcome may carry "refused" (a message), "failed" and "written"; a refusal takes
    // precedence over a failed write.
    const QVariantMap outcome = m_pastePlace->paste(m_clipboard->object());
    const QString refused = outcome.value(QStringLiteral("refused")).toString();
    if (!refused.isEmpty())
        Q_EMIT pasteRefused(tr("Paste error"), refused);
    else if (outcome.value(QStringLiteral("failed")).toBool())
        Q_EMIT writeFailed();
    // The written flag is returned whatever else the outcome reported.
    return outcome.value(QStringLiteral("written")).toBool();
}

void ListPageController::onModelUpdated()
{
    flipListModelUpdated();
    checkEditedRecord();
}

void ListPageController::beforeRowsGo(const QModelIndex &parent, int first, int last)
{
    beforeChange();
    // Only top-level rows count. Removing rows 2 to 4 with the current row at 3 notes row 2 as
    // vacated.
    if (!parent.isValid() && m_currentRow >= first && m_currentRow <= last)
        m_vacatedRow = first;
}

void ListPageController::beforeChange()
{
    m_followPending = true;
}

// After the view has taken the change of rows in its turn.
void ListPageController::followSoon()
{
    m_followPending = true;
    // Several changes in one turn schedule several calls, but the first follow clears the pending
    // flag and the rest return early.
    QTimer::singleShot(0, this, &ListPageController::follow);
}

void ListPageController::follow()
{
    if (!m_followPending)
        return;
    m_followPending = false;
    const int vacated = m_vacatedRow;
    m_vacatedRow = -1;
    // With no current record the view is still told to drop its row.
    if (m_currentId.isEmpty()) {
        Q_EMIT selectionMoved(-1);
        return;
    }
    int row = rowOf(m_currentId);
    // The record went away: if the current row was 5 and 5 rows remain, qMin(5, 4) picks the last
    // row, 4. An empty list gives -1, which clears the selection.
    if (row < 0 && vacated >= 0 && m_model && m_model->rowCount() > 0)
        row = qMin(vacated, m_model->rowCount() - 1);
    select(row);
}

void ListPageController::relay(void (ListPageController::*signal)())
{
    // The signal is emitted through the member pointer only while commands are received.
    if (m_receivesCommands)
        Q_EMIT(this->*signal)();
}

void ListPageController::setCurrent(const QString &id, int row)
{
    const QVariantMap shown = id.isEmpty() ? QVariantMap() : rowRecord(row);
    // The row's record is compared too, so the same id at the same row with changed values still
    // emits currentChanged.
    if (id == m_currentId && row == m_currentRow && shown == m_currentShown)
        return;
    m_currentId = id;
    m_currentRow = row;
    m_currentShown = shown;
    Q_EMIT currentChanged();
}

QString ListPageController::idAt(int row) const
{
    return rowRecord(row).value(RecordKey::Id).toString();
}

int ListPageController::rowOf(const QString &id) const
{
    if (!m_model || id.isEmpty())
        return -1;
    // A SortModel looks the id up itself; other models are scanned row by row.
    if (auto *sorted = qobject_cast<SortModel *>(m_model.data()))
        return sorted->getIndexByObjectId(id);
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (idAt(row) == id)
            return row;
    }
    return -1;
}

QVariantMap ListPageController::rowRecord(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return {};
    // The record is read from column 0 through SortModel's record role, whatever the model's type.
    return m_model->index(row, 0).data(SortModel::RecordRole).toMap();
}

QVariantMap ListPageController::storedRecord(const QVariantMap &shown) const
{
    const QString id = shown.value(RecordKey::Id).toString();
    if (id.isEmpty() || !m_store)
        return {};
    const QString kind = Records::kind(shown);
    // The kind picks the table; any kind other than task or context is looked up as a project.
    const QVariantMap *stored = kind == QLatin1String("task") ? m_store->getTaskById(id)
        : kind == QLatin1String("context")                    ? m_store->getContextById(id)
                                                              : m_store->getProjectById(id);
    // A record with the deleted state bit set counts as absent.
    if (!stored || (stored->value(RecordKey::State).toInt() & DeletedObjectState))
        return {};
    return *stored;
}

QVariantMap ListPageController::storedAnyKind(const QString &id) const
{
    if (!m_store)
        return {};
    // The tables are tried in the order task, project, context, and the first hit wins; unlike
    // storedRecord, deleted state is not checked here.
    for (const QString &kind : {QStringLiteral("task"), QStringLiteral("project"), QStringLiteral("context")}) {
        const QVariantMap *stored = kind == QLatin1String("task") ? m_store->getTaskById(id)
            : kind == QLatin1String("context")                    ? m_store->getContextById(id)
                                                                  : m_store->getProjectById(id);
        if (stored)
            return *stored;
    }
    return {};
}

void ListPageController::checkEditedRecord()
{
    if (m_editedId.isEmpty() || !m_store)
        return;
    // This is a minimal record with the key that marks its kind, so storedRecord looks in the
    // table of the kind noted in setEditedRecordId.
    QVariantMap shown{{RecordKey::Id, m_editedId}};
    if (m_editedKind == QLatin1String("task"))
        shown.insert(RecordKey::Period, QString());
    else if (m_editedKind == QLatin1String("project") || m_editedKind == QLatin1String("folder"))
        shown.insert(RecordKey::Folder, m_editedKind == QLatin1String("folder"));
    if (!storedRecord(shown).isEmpty())
        return;
    // Both signals fire: one for the property binding and one for the panel to close its removed
    // record.
    m_editedId.clear();
    m_editedKind.clear();
    Q_EMIT editedRecordIdChanged();
    Q_EMIT editedRecordRemoved();
}

void ListPageController::flipListModelUpdated()
{
    // The flag only alternates, so every call is a change the document can bind to.
    m_listModelUpdated = !m_listModelUpdated;
    Q_EMIT listModelUpdatedChanged();
}
