#pragma once

#include "taskstore_export.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class DatabaseHandler;

// A walk up a chain of parents: an object, its parent, the parent's parent
// and so on. It keeps the IDs it passed, so a parent cycle (from the server,
// an old file or an edit) ends the walk instead of looping.
//
//     for (ParentChain chain(id, parentOf); !chain.atEnd(); chain.next())
//         use(chain.current());
class TASKSTORE_EXPORT ParentChain
{
public:
    // The parent's ID of an object, empty where the chain ends.
    using ParentOf = std::function<QString(const QString &id)>;
    // The record of an ID, or null.
    using Lookup = std::function<const QVariantMap *(const QString &id)>;

    // A walk that asks parentOf for each step.
    ParentChain(const QString &startId, ParentOf parentOf);
    // A walk the caller steps with next(parentId), for a caller that reads
    // each record itself.
    explicit ParentChain(const QString &startId);

    bool atEnd() const;
    // The object the walk stands on; empty once it has ended.
    QString current() const;
    // Steps to the parent parentOf names.
    void next();
    // Steps to parentId, the current object's parent as the caller read it.
    void next(const QString &parentId);
    // Whether the walk ended because it came back to an ID it had passed.
    bool cycled() const;
    // The IDs the walk has stood on, the current one included.
    const QSet<QString> &passed() const;

    // The IDs above id, its parent first.
    static QStringList ancestors(const QString &id, const ParentOf &parentOf);
    // Whether upperId is id itself or lies above it.
    static bool isAtOrAbove(const QString &upperId, const QString &id, const ParentOf &parentOf);
    // How many parents lie above id; a cycle counts each of its members once.
    static int depth(const QString &id, const ParentOf &parentOf);

    // The PARENT of the record lookup finds; empty where it finds none.
    static ParentOf parentsOf(Lookup lookup);
    // Parents as the store holds them: a task's project, a project's or a
    // folder's folder, a context's context.
    static ParentOf parentsIn(const DatabaseHandler &store);

private:
    void stepTo(const QString &id);

    ParentOf m_parentOf;
    QString m_current;
    QSet<QString> m_passed;
    bool m_cycled = false;
};
