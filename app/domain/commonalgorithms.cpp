/*
 * Works on store records kept as maps of named fields: the name chain walks parents through
 * ParentChain with a lookup into the given hash, the picker text joins that chain, and the sort
 * orders records by the joined text. The ancestry check and the blank-name check guard records
 * before the handlers pass them on to the store.
 */
#include "commonalgorithms.h"

#include "logger.h"
#include "namecollation.h"
#include "objectrecord.h"
#include "parentchain.h"

#include <QRegularExpression>

#include <algorithm>

QList<QVariant> CommonAlgorithms::getNamesChain(const QString &id,
                                                const QHash<QString, QMap<QString, QVariant> *> &objects)
{
    const QMap<QString, QVariant> *current = objects.value(id);
    if (!current)
        return {};
    // The object's own name comes first and each ancestor found is prepended, so the outermost
    // ends up in front; a parent missing from objects ends the chain there.
    QList<QVariant> names{current->value(RecordKey::Name)};
    const auto lookup = [&objects](const QString &parentId) -> const QVariantMap * { return objects.value(parentId); };
    ParentChain chain(id, ParentChain::parentsOf(lookup));
    for (chain.next(); !chain.atEnd(); chain.next()) {
        current = objects.value(chain.current());
        if (!current)
            break;
        names.prepend(current->value(RecordKey::Name));
    }
    // A parent cycle (from the server or an edit) ends the walk.
    if (chain.cycled()) {
        QLOG_WARN() << "The parents of an object form a cycle:" << id;
    }
    return names;
}

QString CommonAlgorithms::prepareComboBoxItemString(const QList<QVariant> &names)
{
    QStringList texts;
    texts.reserve(names.size());
    for (const QVariant &name : names)
        texts.append(name.toString());
    return texts.join(QStringLiteral(":  "));
}

void CommonAlgorithms::sortObjectListByName(QList<QVariant> &list, int from)
{
    // A start outside the list, which includes any start on an empty list, leaves the list
    // unchanged.
    if (from < 0 || from >= list.size())
        return;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Each key once: the regular expression is the costly part.
    QList<QPair<QString, QVariant>> keyed;
    keyed.reserve(list.size() - from);
    for (int i = from; i < list.size(); ++i)
        keyed.append({list.at(i).toMap().value(RecordKey::NamesChain).toString().remove(tag), list.at(i)});
    using Keyed = QPair<QString, QVariant>;
    // std::sort is not stable, so records with equal keys may change their order.
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed &left, const Keyed &right) { return NameCollation::less(left.first, right.first); });
    for (int i = 0; i < keyed.size(); ++i)
        list[from + i] = keyed.at(i).second;
}

QList<QMap<QString, QVariant> *> CommonAlgorithms::childrenOf(const QMap<QString, QVariant> *record)
{
    // A record whose CHILDREN does not hold a list of that type yields an empty list; record must
    // not be null.
    return record->value(RecordKey::Children).value<QList<QMap<QString, QVariant> *>>();
}

bool CommonAlgorithms::isSelfOrDescendant(const QString &objectId, const QString &parentId,
                                          const std::function<const QMap<QString, QVariant> *(const QString &)> &lookup)
{
    return ParentChain::isAtOrAbove(objectId, parentId, ParentChain::parentsOf(lookup));
}

bool CommonAlgorithms::hasBlankName(const QMap<QString, QVariant> &record)
{
    // A record that leaves NAME out passes, so an update without a name is not refused; whitespace
    // alone counts as blank.
    return record.contains(RecordKey::Name) && record.value(RecordKey::Name).toString().trimmed().isEmpty();
}
