#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The rules of a list page that are more than bindings: while the page
// receives the window's commands, up and down move its current row (unless
// a popup or the edit panel is open) and copy, cut, paste and delete become
// the page's own signals; the page's copy, cut and delete act on the current
// row, its paste writes the clipboard's record into the page's paste place,
// and a click on the list's empty space keeps what the current row was
// editing. A row's edit button opens the page's edit panel on its record
// through it. It also tells when the page's model read its rows again, so that what
// is read from them (the list's summary, the tasks to export) is read anew.
//
// The page, the window and the list are documents: they are reached by the
// names of their signals, properties and functions.
class ListPageController : public QObject
{
    Q_OBJECT
    // The page: its signals copyActionClicked, cutActionClicked,
    // pasteActionClicked, deleteActionClicked and emptySpaceClicked, and its
    // showEditPanel(kind, record).
    Q_PROPERTY(QObject *page READ page WRITE setPage NOTIFY pageChanged)
    // The window's commands: requestUp, requestDown, copyClicked, cutClicked,
    // pasteClicked and deleteClicked.
    Q_PROPERTY(QObject *commandSource READ commandSource WRITE setCommandSource NOTIFY commandSourceChanged)
    Q_PROPERTY(bool receivesCommands READ receivesCommands WRITE setReceivesCommands NOTIFY receivesCommandsChanged)
    // A popup or the edit panel is open: up and down wait.
    Q_PROPERTY(bool movesBlocked READ movesBlocked WRITE setMovesBlocked NOTIFY movesBlockedChanged)
    // The list: its currentIndex, count and currentItem (the current row,
    // with copy(), cut() and deleteItem()).
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    // The handler's model, whose updated() says it read its rows again.
    Q_PROPERTY(QObject *model READ model WRITE setModel NOTIFY modelChanged)
    // Flips when another model is given and at each updated() of the model.
    Q_PROPERTY(bool listModelUpdated READ listModelUpdated NOTIFY listModelUpdatedChanged)
    // Where the page's paste writes (a PastePlace); none takes nothing.
    Q_PROPERTY(QObject *pastePlace MEMBER m_pastePlace NOTIFY servicesChanged)
    // The clipboard (its record as "object"), the popup layer
    // (showMessageDialog, showWriteError) and the usage events (sendEvent).
    Q_PROPERTY(QObject *clipboard MEMBER m_clipboard NOTIFY servicesChanged)
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY servicesChanged)
    Q_PROPERTY(QObject *analytics MEMBER m_analytics NOTIFY servicesChanged)

public:
    explicit ListPageController(QObject *parent = nullptr);

    QObject *page() const;
    void setPage(QObject *page);
    QObject *commandSource() const;
    void setCommandSource(QObject *source);
    bool receivesCommands() const;
    void setReceivesCommands(bool receives);
    bool movesBlocked() const;
    void setMovesBlocked(bool blocked);
    QObject *view() const;
    void setView(QObject *view);
    QObject *model() const;
    void setModel(QObject *model);
    bool listModelUpdated() const;

    // The current row moves by rows, and stays where it is when that would
    // leave the list (no current row goes down to the first).
    Q_INVOKABLE void step(int rows);
    // A row's edit button: the row (its currentItemIndex and rowObject)
    // becomes current and the page's edit panel shows its record as kind;
    // the usage event "OPEN_EDIT_SCREEN" goes under category.
    Q_INVOKABLE void openEditor(QObject *row, const QString &kind, const QString &category);
    // The clipboard's record into the page's paste place; the user reads
    // why nothing was written. Answers whether it was.
    Q_INVOKABLE bool paste();

Q_SIGNALS:
    void pageChanged();
    void commandSourceChanged();
    void receivesCommandsChanged();
    void movesBlockedChanged();
    void viewChanged();
    void modelChanged();
    void listModelUpdatedChanged();
    void servicesChanged();

private Q_SLOTS:
    void onUpRequested();
    void onDownRequested();
    void onCopyClicked();
    void onCutClicked();
    void onPasteClicked();
    void onDeleteClicked();
    void onPageCopy();
    void onPageCut();
    void onPageDelete();
    void onPagePaste();
    void onEmptySpaceClicked();
    void onModelUpdated();

private:
    // Emits the page's signal of that name while the page receives commands.
    void relay(const char *pageSignal);
    void callOnCurrentRow(const char *function);
    void flipListModelUpdated();

    QPointer<QObject> m_page;
    QPointer<QObject> m_commandSource;
    bool m_receivesCommands = false;
    bool m_movesBlocked = false;
    QPointer<QObject> m_view;
    QPointer<QObject> m_model;
    bool m_listModelUpdated = false;
    QPointer<QObject> m_pastePlace;
    QPointer<QObject> m_clipboard;
    QPointer<QObject> m_popups;
    QPointer<QObject> m_analytics;
};
