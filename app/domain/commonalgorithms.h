#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

// What the context and project handlers share: the chain of names from the
// root down to an object, its one-line text, the sorting of a picker list by
// that text, and the checks on a record before it goes to the store.
class CommonAlgorithms
{
public:
    // The names from the outermost ancestor found in objects down to the
    // object itself; empty when objects has no record for id.
    static QList<QVariant> getNamesChain(const QString &id, const QHash<QString, QMap<QString, QVariant> *> &objects);
    // The names joined by ":  ".
    static QString prepareComboBoxItemString(const QList<QVariant> &names);
    // Sorts the records from index from on by their NAMES_CHAIN without HTML
    // tags; the entries before from stay in front.
    static void sortObjectListByName(QList<QVariant> &list, int from);
    // The CHILDREN the store keeps in a tree record.
    static QList<QMap<QString, QVariant> *> childrenOf(const QMap<QString, QVariant> *record);
    // Whether parentId is objectId itself or lies below it, walking up the
    // parents that lookup finds; a parent cycle ends the walk.
    static bool isSelfOrDescendant(const QString &objectId, const QString &parentId,
                                   const std::function<const QMap<QString, QVariant> *(const QString &)> &lookup);
    // Whether record sets its NAME to a blank text.
    static bool hasBlankName(const QMap<QString, QVariant> &record);
};
