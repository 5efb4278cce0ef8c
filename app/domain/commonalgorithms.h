#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// What the context and project handlers share when they build picker lists:
// the chain of names from the root down to an object, its one-line text, and
// the sorting of a picker list by that text.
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
};
