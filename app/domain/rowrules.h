#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The decisions of the list and tree rows that depend on data only: whether
// a dropped row may land on another, whether a re-filing would put an object
// into itself, which records a removal takes in which order, with the
// question that asks for it, what a click on a row does and what a row's
// count line says.
class RowRules : public QObject
{
    Q_OBJECT

public:
    // What a click on a list row does to the selection.
    enum ListClick {
        NoListClick,
        OpenListMenu,   // the right button: the row's menu
        MakeCurrent,    // a plain click: the current row, with the keyboard focus
        ToggleSelected, // Ctrl: the row in or out of the selection
        SelectRange,    // Shift: the rows from the current one to this one
        StartRange      // Shift without a current row: this one current
    };
    Q_ENUM(ListClick)
    // What a click on a tree row does.
    enum TreeClick {
        OpenTreeMenu, // the right button: the row's menu
        Fold,         // on the fold arrow or near enough: the row folds or unfolds
        Toggle,       // Ctrl: the row in or out of the selection
        ExtendTo,     // Shift: the selection reaches this row
        Choose        // otherwise: the row is chosen
    };
    Q_ENUM(TreeClick)
    // What a list row dropped onto another list row does.
    enum ListDrop {
        RefuseDrop,   // nothing: the row may not land there
        Reorder,      // the dragged row takes the target's place in the user's order
        MoveToPlanDay // the dragged task is due on the day of the daily plan shown
    };
    Q_ENUM(ListDrop)

    // The parent's ID of an object's ID ("" at the top or when unknown).
    using ParentLookup = std::function<QString(const QString &)>;

    // Parents are read from store and One Step Actions is told by predefined;
    // both must outlive the rules.
    explicit RowRules(DatabaseHandler *store = DatabaseHandler::instance(),
                      PredefinedDataHelper *predefined = PredefinedDataHelper::instance(), QObject *parent = nullptr);

    // Whether a row dragged onto a row of targetKind ("task", "project",
    // "folder", "context") must not land there. dragged and target hold
    // "completed" and "available" (a daily-plan row under way); a missing one
    // counts as false.
    Q_INVOKABLE static bool dropRefused(const QString &targetKind, const QVariantMap &dragged,
                                        const QVariantMap &target);
    // What a row of draggedKind dropped onto a row of targetKind does.
    // dragged and target as for dropRefused; target's "onPlan" tells that
    // it stands on a daily plan. A task under way dropped on another task
    // that is not is moved to the plan's day instead of reordered.
    Q_INVOKABLE static RowRules::ListDrop listDrop(const QString &targetKind, const QString &draggedKind,
                                                   const QVariantMap &dragged, const QVariantMap &target);
    // Whether candidateId is objectId itself or lies below it: a task's
    // project, a project's or folder's folder, a context's context.
    Q_INVOKABLE bool isSelfOrDescendant(const QString &objectId, const QString &candidateId) const;
    // The records a removal takes, ancestors before the objects below them and
    // otherwise as given; records without an ID and One Step Actions stay.
    Q_INVOKABLE QVariantList removalOrder(const QVariantList &records) const;
    // The "title" and "question" asked before removing records; empty when
    // the one record may not be removed.
    Q_INVOKABLE QVariantMap deletionQuestion(const QVariantList &records) const;
    // What the count line of a row of kind says the object holds: a
    // "folder" first folders, then projects; a "context" first contexts,
    // then tasks; a "project" first tasks (second unused).
    Q_INVOKABLE static QString contentsText(const QString &kind, int first, int second);
    // button and modifiers as the pointer event gives them; hasCurrent:
    // the list has a current row. Modifiers other than Shift, Ctrl, Alt and
    // Meta (a keypad key) do not count.
    Q_INVOKABLE static RowRules::ListClick listClick(int button, int modifiers, bool hasCurrent);
    // point: the click in the row's content; arrow: the fold arrow's place
    // there (a click up to three arrow sizes right of and below its corner
    // counts as on it); multiSelection: the tree selects several rows.
    Q_INVOKABLE static RowRules::TreeClick treeClick(int button, int modifiers, const QPointF &point,
                                                     const QRectF &arrow, bool multiSelection);

    // The same walks over any parent relation; a cycle ends them. The
    // removal keeps the object of keptId (One Step Actions) too.
    static bool isSelfOrDescendant(const QString &objectId, const QString &candidateId, const ParentLookup &parentOf);
    static QVariantList removalOrder(const QVariantList &records, const ParentLookup &parentOf, const QString &keptId);

private:
    DatabaseHandler *m_store;
    PredefinedDataHelper *m_predefined;
};
