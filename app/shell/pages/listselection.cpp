#include "listselection.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlListReference>

namespace {

const QString selectedName = QStringLiteral("selected");

// A group of the delegate model as the script engine sees it: its changes
// are script functions only.
QJSValue group(QObject *delegateModel, const QString &name)
{
    QJSEngine *engine = delegateModel ? qjsEngine(delegateModel) : nullptr;
    if (!engine)
        return QJSValue();
    const QQmlListReference groups(delegateModel, "groups");
    for (int i = 0; i < groups.count(); ++i) {
        QObject *candidate = groups.at(i);
        if (candidate && candidate->property("name").toString() == name)
            return engine->newQObject(candidate);
    }
    return QJSValue();
}

void call(QJSValue object, const QString &function, const QJSValueList &arguments)
{
    if (object.isQObject())
        object.property(function).callWithInstance(object, arguments);
}

void clear(QObject *delegateModel)
{
    const QJSValue selected = group(delegateModel, selectedName);
    const int count = selected.property(QStringLiteral("count")).toInt();
    if (count > 0)
        call(selected, QStringLiteral("remove"), {0, count});
}

} // namespace

ListSelection::ListSelection(QObject *parent) : QObject(parent)
{
}

void ListSelection::setSelected(QObject *delegateModel, int itemsIndex, bool selected)
{
    if (itemsIndex < 0 || !group(delegateModel, selectedName).isQObject())
        return;
    // A row on its way out may still name a place the rows no longer reach.
    const QJSValue items = group(delegateModel, QStringLiteral("items"));
    if (itemsIndex >= items.property(QStringLiteral("count")).toInt())
        return;
    call(items, selected ? QStringLiteral("addGroups") : QStringLiteral("removeGroups"), {itemsIndex, 1, selectedName});
}

void ListSelection::selectOnly(QObject *delegateModel, int itemsIndex)
{
    clear(delegateModel);
    setSelected(delegateModel, itemsIndex, true);
}

void ListSelection::selectRange(QObject *delegateModel, int from, int to)
{
    if (!group(delegateModel, selectedName).isQObject())
        return;
    clear(delegateModel);
    const QJSValue items = group(delegateModel, QStringLiteral("items"));
    const int first = qMax(0, qMin(from, to));
    const int last = qMin(items.property(QStringLiteral("count")).toInt() - 1, qMax(from, to));
    if (last >= first)
        call(items, QStringLiteral("addGroups"), {first, last - first + 1, selectedName});
}

QVariantList ListSelection::records(QObject *delegateModel, SortModel *listModel)
{
    QVariantList records;
    QJSValue selected = group(delegateModel, selectedName);
    if (!listModel || !selected.isQObject())
        return records;
    const int count = selected.property(QStringLiteral("count")).toInt();
    QJSValue get = selected.property(QStringLiteral("get"));
    for (int i = 0; i < count; ++i) {
        const int index = get.callWithInstance(selected, {i}).property(QStringLiteral("itemsIndex")).toInt();
        records.append(listModel->getObjectByIndex(index));
    }
    return records;
}
