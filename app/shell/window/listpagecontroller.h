#pragma once

#include "clipboard.h"
#include "contentarea.h"
#include "databasehandler.h"
#include "pasteplace.h"
#include "predefineddatahelper.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

// The rules of a list page that are more than bindings. The page's current
// record is held here by its ID: a click (the list's current row), up and
// down and the page's own rules set it; it follows the record when the list
// reads its rows again, and when the record leaves the list (removed, moved
// elsewhere or filtered out) the row that takes its place becomes current, or
// none when the list is empty or was read anew. The window's commands reach
// the page through it while the page receives them, and what they act on is
// read from the store by that ID when they run: the page hears them as
// signals and acts on currentRecord(). The record shown in the page's edit
// panel is watched: its removal, by the user, a synchronisation or another
// command, is told, so that the panel closes without writing.
class ListPageController : public QObject
{
    Q_OBJECT
    // The window's content: requestUp, requestDown and the edit commands.
    Q_PROPERTY(ContentArea *commandSource READ commandSource WRITE setCommandSource NOTIFY commandSourceChanged)
    Q_PROPERTY(bool receivesCommands READ receivesCommands WRITE setReceivesCommands NOTIFY receivesCommandsChanged)
    // A popup or the edit panel is open: up and down wait.
    Q_PROPERTY(bool movesBlocked READ movesBlocked WRITE setMovesBlocked NOTIFY movesBlockedChanged)
    // The page's model; a sort model's updated() says it read its rows again.
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)
    // Flips when another model is given and at each updated() of the model.
    Q_PROPERTY(bool listModelUpdated READ listModelUpdated NOTIFY listModelUpdatedChanged)
    // The current record's ID ("" for none) and its row in the model (-1).
    Q_PROPERTY(QString currentRecordId READ currentRecordId NOTIFY currentChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    // What the window's commands ask of the current record.
    Q_PROPERTY(bool currentIsTask READ currentIsTask NOTIFY currentChanged)
    Q_PROPERTY(bool currentIsRepeated READ currentIsRepeated NOTIFY currentChanged)
    Q_PROPERTY(bool currentEditable READ currentEditable NOTIFY currentChanged)
    // The record the page's edit panel shows ("" while it is closed).
    Q_PROPERTY(QString editedRecordId READ editedRecordId WRITE setEditedRecordId NOTIFY editedRecordIdChanged)
    // Where the page's paste writes; none takes nothing.
    Q_PROPERTY(PastePlace *pastePlace READ pastePlace WRITE setPastePlace NOTIFY servicesChanged)
    Q_PROPERTY(Clipboard *clipboard READ clipboard WRITE setClipboard NOTIFY servicesChanged)

public:
    // Where the records are read and which projects are built in; both must
    // outlive the controller.
    explicit ListPageController(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance(),
                                PredefinedDataHelper *predefined = PredefinedDataHelper::instance());

    ContentArea *commandSource() const;
    void setCommandSource(ContentArea *source);
    bool receivesCommands() const;
    void setReceivesCommands(bool receives);
    bool movesBlocked() const;
    void setMovesBlocked(bool blocked);
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);
    bool listModelUpdated() const;
    QString currentRecordId() const;
    int currentIndex() const;
    bool currentIsTask() const;
    bool currentIsRepeated() const;
    bool currentEditable() const;
    QString editedRecordId() const;
    void setEditedRecordId(const QString &id);
    PastePlace *pastePlace() const;
    void setPastePlace(PastePlace *place);
    Clipboard *clipboard() const;
    void setClipboard(Clipboard *clipboard);

    // The model's row becomes current, with its record (none for -1; a row
    // without an ID is current without a record).
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void selectRecord(const QString &id);
    Q_INVOKABLE void clearCurrent();
    // The list's current row moved: taken as a choice unless the list moved
    // it with its rows (the record decides where it goes then).
    Q_INVOKABLE void viewMoved(int row);
    // The current record moves by rows, and stays where it is when that
    // would leave the list (no current record goes down to the first).
    Q_INVOKABLE void step(int rows);
    // The current record as the store holds it now (an occurrence of a
    // repeating task as its row shows it); empty without a current record
    // or when the record is removed.
    Q_INVOKABLE QVariantMap currentRecord() const;
    // A row's edit button: its record becomes current and editorRequested
    // asks the page to show it, read from the store, as kind.
    Q_INVOKABLE void openEditor(const QVariantMap &row, const QString &kind);
    // The clipboard's record into the page's paste place; pasteRefused or
    // writeFailed tell the page why nothing was written. Answers whether it was.
    Q_INVOKABLE bool paste();

Q_SIGNALS:
    void commandSourceChanged();
    void receivesCommandsChanged();
    void movesBlockedChanged();
    void modelChanged();
    void listModelUpdatedChanged();
    void currentChanged();
    void editedRecordIdChanged();
    void servicesChanged();
    // The list's current row is to be this row (-1: none).
    void selectionMoved(int row);
    // The window's commands, while the page receives them.
    void copyRequested();
    void cutRequested();
    void deleteRequested();
    void pasteRequested();
    void editorRequested(const QString &kind, const QVariantMap &record);
    void pasteRefused(const QString &title, const QString &text);
    void writeFailed();
    // The record of the edit panel is gone from the store.
    void editedRecordRemoved();

private:
    void onModelUpdated();
    void watchModel();
    void beforeRowsGo(const QModelIndex &parent, int first, int last);
    void beforeChange();
    void followSoon();
    void follow();
    void relay(void (ListPageController::*signal)());
    void setCurrent(const QString &id, int row);
    QString idAt(int row) const;
    int rowOf(const QString &id) const;
    QVariantMap rowRecord(int row) const;
    // The store's record of the ID, of the kind the row's record is; empty
    // when the store no longer holds it or holds it removed.
    QVariantMap storedRecord(const QVariantMap &shown) const;
    QVariantMap storedAnyKind(const QString &id) const;
    void checkEditedRecord();
    void flipListModelUpdated();

    DatabaseHandler *m_store = nullptr;
    PredefinedDataHelper *m_predefined = nullptr;
    QPointer<ContentArea> m_commandSource;
    QList<QMetaObject::Connection> m_commandConnections;
    bool m_receivesCommands = false;
    bool m_movesBlocked = false;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_listModelUpdated = false;
    QString m_currentId;
    int m_currentRow = -1;
    QVariantMap m_currentShown;
    // Between a change of the model's rows and the follow after it; the
    // row the current record stood at when its rows went (-1 otherwise).
    bool m_followPending = false;
    int m_vacatedRow = -1;
    // While select() tells of a new current row: the list still holds its
    // old one until selectionMoved, and reports it should it lay out then.
    bool m_selecting = false;
    QString m_editedId;
    QString m_editedKind;
    QPointer<PastePlace> m_pastePlace;
    QPointer<Clipboard> m_clipboard;
};
