/*
 * Answers the row decisions that depend only on data and input. The drop, click, fold and
 * count-text answers are static functions of their arguments. The self-or-descendant check and the
 * removal order read the parent relation from the store on each call and hand it to static forms
 * that accept any relation. Deletion and removal both leave alone records with an empty ID and the
 * One Step Actions record named by the predefined helper.
 */
#include "rowrules.h"

#include "counttexts.h"
#include "objectrecord.h"
#include "parentchain.h"

#include <algorithm>

namespace {

// A record without an ID, or the one whose ID is keptId, is never removed.
bool isProtected(const QVariantMap &record, const QString &keptId)
{
    const QString id = record.value(RecordKey::Id).toString();
    return id.isEmpty() || id == keptId;
}

} // namespace

RowRules::RowRules(DatabaseHandler *store, PredefinedDataHelper *predefined, QObject *parent)
    : QObject(parent), m_store(store), m_predefined(predefined)
{
}

bool RowRules::dropRefused(const QString &targetKind, const QVariantMap &dragged, const QVariantMap &target)
{
    const bool draggedCompleted = dragged.value(QStringLiteral("completed")).toBool();
    const bool targetCompleted = target.value(QStringLiteral("completed")).toBool();
    // A task target needs the same completion state, and an under-way target refuses a row that is
    // not under way; a project target needs only the same completion state; any other target
    // refuses every completed row.
    if (targetKind == QLatin1String("task")) {
        return draggedCompleted != targetCompleted
            || (target.value(QStringLiteral("available")).toBool()
                && !dragged.value(QStringLiteral("available")).toBool());
    }
    if (targetKind == QLatin1String("project"))
        return draggedCompleted != targetCompleted;
    return draggedCompleted;
}

RowRules::ListDrop RowRules::listDrop(const QString &targetKind, const QString &draggedKind, const QVariantMap &dragged,
                                      const QVariantMap &target)
{
    if (dropRefused(targetKind, dragged, target))
        return RefuseDrop;
    const QString task = QStringLiteral("task");
    const QString available = QStringLiteral("available");
    // Once past the refusal checks, an under-way task dropped on a task that is not under way
    // moves to the plan day only if the target stands on a plan; on any other list the drop is
    // refused.
    if (targetKind == task && draggedKind == task && dragged.value(available).toBool()
        && !target.value(available).toBool())
        return target.value(QStringLiteral("onPlan")).toBool() ? MoveToPlanDay : RefuseDrop;
    return Reorder;
}

QString RowRules::contentsText(const QString &kind, int first, int second)
{
    using Kind = CountTexts::Kind;
    // A project counts tasks only; second is not read.
    if (kind == QLatin1String("project"))
        return first == 0 ? CountTexts::noTasks() : CountTexts::count(Kind::Task, first);
    const bool folder = kind == QLatin1String("folder");
    // Any kind other than project or folder is counted as a context.
    if (first == 0 && second == 0)
        return folder ? CountTexts::noProjects() : CountTexts::noTasks();
    const QString firstText = CountTexts::count(folder ? Kind::Folder : Kind::Context, first);
    const QString secondText = CountTexts::count(folder ? Kind::Project : Kind::Task, second);
    if (first != 0 && second != 0)
        return CountTexts::both(firstText, secondText);
    return first != 0 ? firstText : secondText;
}

namespace {

Qt::KeyboardModifiers selectionModifiers(int modifiers)
{
    // Keypad and other modifier bits are masked off before the exact comparisons below.
    return Qt::KeyboardModifiers(modifiers)
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

RowRules::ListClick RowRules::listClick(int button, int modifiers, bool hasCurrent)
{
    if (button == Qt::RightButton)
        return OpenListMenu;
    if (button != Qt::LeftButton)
        return NoListClick;
    const Qt::KeyboardModifiers held = selectionModifiers(modifiers);
    // These are exact matches, so Ctrl with Shift, or Alt alone, falls through to NoListClick.
    if (held == Qt::NoModifier)
        return MakeCurrent;
    if (held == Qt::ControlModifier)
        return ToggleSelected;
    if (held == Qt::ShiftModifier)
        return hasCurrent ? SelectRange : StartRange;
    return NoListClick;
}

RowRules::TreeClick RowRules::treeClick(int button, int modifiers, const QPointF &point, const QRectF &arrow,
                                        bool multiSelection)
{
    if (button == Qt::RightButton)
        return OpenTreeMenu;
    // The fold zone runs from the content's origin to three arrow sizes past the arrow's corner:
    // an arrow at (4, 6) that is 12 by 12 folds for x in 0..40 and y in 0..42. It is tested before
    // the modifiers, so a Ctrl-click on the arrow folds.
    if (point.x() >= 0 && point.x() <= arrow.x() + 3 * arrow.width() && point.y() >= 0
        && point.y() <= arrow.y() + 3 * arrow.height())
        return Fold;
    // A single-selection tree ignores modifiers and simply chooses the row.
    if (multiSelection) {
        const Qt::KeyboardModifiers held = selectionModifiers(modifiers);
        if (held == Qt::ControlModifier)
            return Toggle;
        if (held == Qt::ShiftModifier)
            return ExtendTo;
    }
    return Choose;
}

bool RowRules::isSelfOrDescendant(const QString &objectId, const QString &candidateId) const
{
    return isSelfOrDescendant(objectId, candidateId, ParentChain::parentsIn(*m_store));
}

QVariantList RowRules::removalOrder(const QVariantList &records) const
{
    return removalOrder(records, ParentChain::parentsIn(*m_store), m_predefined->oneStepActionsId());
}

QVariantMap RowRules::deletionQuestion(const QVariantList &records) const
{
    // Any count but one, zero included, gets the plural question, and no record in it is checked
    // for protection.
    if (records.size() != 1) {
        return {{QStringLiteral("title"), tr("Delete objects")},
                {QStringLiteral("question"), tr("Are you sure you want to delete all these objects?")}};
    }
    const QVariantMap record = records.first().toMap();
    if (isProtected(record, m_predefined->oneStepActionsId()))
        return {};
    QString title;
    QString question;
    switch (ObjectRecords::kindOf(record)) {
    case ObjectRecords::Kind::Task:
        title = tr("Delete Task");
        question = tr("Are you sure you want to delete this task?");
        break;
    case ObjectRecords::Kind::Project:
        title = tr("Delete Project");
        question = tr("Are you sure you want to delete this project and all of its tasks?");
        break;
    case ObjectRecords::Kind::Folder:
        title = tr("Delete Folder");
        question = tr("Are you sure you want to delete this folder and all of its content?");
        break;
    case ObjectRecords::Kind::Context:
        title = tr("Delete Context");
        question = tr("Are you sure you want to delete this context?");
        break;
    }
    // A repeating task, marked by a PERIOD or a Repeated key, keeps the task title but gets the
    // question about all its instances.
    if (!record.value(RecordKey::Period).toString().isEmpty() || record.contains(RecordKey::Repeated)) {
        question = tr("This operation will remove all instances of this repetitive task from all dates. "
                      "Are you sure you want to proceed?");
    }
    return {{QStringLiteral("title"), title}, {QStringLiteral("question"), question}};
}

bool RowRules::isSelfOrDescendant(const QString &objectId, const QString &candidateId, const ParentLookup &parentOf)
{
    return ParentChain::isAtOrAbove(objectId, candidateId, parentOf);
}

QVariantList RowRules::removalOrder(const QVariantList &records, const ParentLookup &parentOf, const QString &keptId)
{
    struct Entry
    {
        QVariant record;
        int depth;
    };
    // Each entry keeps the original variant, so the result returns the records exactly as they
    // were given.
    QVector<Entry> entries;
    for (const QVariant &value : records) {
        const QVariantMap record = value.toMap();
        if (isProtected(record, keptId))
            continue;
        entries.append({value, ParentChain::depth(record.value(RecordKey::Id).toString(), parentOf)});
    }
    // Lower depth sorts first, and the sort is stable, so records of equal depth keep their given
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &left, const Entry &right) { return left.depth < right.depth; });
    QVariantList ordered;
    ordered.reserve(entries.size());
    for (const Entry &entry : qAsConst(entries))
        ordered.append(entry.record);
    return ordered;
}
