/*
 * Walks an ID up through its parents until a parent is empty or already passed. Every step goes
 * through stepTo, which keeps the passed set and the cycle flag; parentsOf and parentsIn build the
 * ParentOf functions the walks ask.
 */
#include "parentchain.h"

#include "databasehandler.h"
#include "objectrecord.h"

#include <utility>

ParentChain::ParentChain(const QString &startId, ParentOf parentOf) : m_parentOf(std::move(parentOf))
{
    stepTo(startId);
}

ParentChain::ParentChain(const QString &startId)
{
    stepTo(startId);
}

bool ParentChain::atEnd() const
{
    return m_current.isEmpty();
}

QString ParentChain::current() const
{
    return m_current;
}

void ParentChain::next()
{
    if (!atEnd())
        stepTo(m_parentOf(m_current));
}

void ParentChain::next(const QString &parentId)
{
    if (!atEnd())
        stepTo(parentId);
}

bool ParentChain::cycled() const
{
    return m_cycled;
}

const QSet<QString> &ParentChain::passed() const
{
    return m_passed;
}

void ParentChain::stepTo(const QString &id)
{
    // Cleared first, so an empty ID or a repeated one ends the walk, and the repeated ID is not
    // made current again.
    m_current.clear();
    if (id.isEmpty())
        return;
    if (m_passed.contains(id)) {
        m_cycled = true;
        return;
    }
    m_passed.insert(id);
    m_current = id;
}

QStringList ParentChain::ancestors(const QString &id, const ParentOf &parentOf)
{
    QStringList ids;
    ParentChain chain(id, parentOf);
    // Calling next() before the first read leaves id itself out: for A under B under C under A,
    // the result is [B, C].
    for (chain.next(); !chain.atEnd(); chain.next())
        ids.append(chain.current());
    return ids;
}

bool ParentChain::isAtOrAbove(const QString &upperId, const QString &id, const ParentOf &parentOf)
{
    // An empty upperId could never equal a current ID, so the walk is skipped.
    if (upperId.isEmpty())
        return false;
    for (ParentChain chain(id, parentOf); !chain.atEnd(); chain.next()) {
        if (chain.current() == upperId)
            return true;
    }
    return false;
}

int ParentChain::depth(const QString &id, const ParentOf &parentOf)
{
    return ancestors(id, parentOf).size();
}

ParentChain::ParentOf ParentChain::parentsOf(Lookup lookup)
{
    return [lookup = std::move(lookup)](const QString &id) {
        const QVariantMap *record = lookup(id);
        return record ? record->value(RecordKey::Parent).toString() : QString();
    };
}

ParentChain::ParentOf ParentChain::parentsIn(const DatabaseHandler &store)
{
    // store is captured by reference and must outlive the returned function; tasks, then projects,
    // then contexts are tried, and the first record found wins.
    return parentsOf([&store](const QString &id) -> const QVariantMap * {
        for (const QVariantMap *record : {store.getTaskById(id), store.getProjectById(id), store.getContextById(id)}) {
            if (record)
                return record;
        }
        return nullptr;
    });
}
