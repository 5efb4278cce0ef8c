#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// What the screens read from a record by its keys, and the one way they copy
// one. The store hands every record over in one form, however it was made:
// FOLDER a bool, START and DUE dates (or nothing), STATE a number, texts never
// null. Nothing given reads as a record without keys.
class Records : public QObject
{
    Q_OBJECT

public:
    // The most of a name the screens lay out: more than any row shows. A
    // longer one (older data, a synchronisation, another tool) is cut for the
    // layout only, which would otherwise take seconds; the stored name stays whole.
    static constexpr int ShownNameLength = 1000;

    explicit Records(QObject *parent = nullptr);

    // "task", "folder", "project" or "context", told by the keys as the store
    // tells them: PERIOD marks a task, FOLDER a project or folder, neither a context.
    Q_INVOKABLE static QString kind(const QVariant &record);
    Q_INVOKABLE static bool isFolder(const QVariant &record);
    // The "No context" entry of the context lists: the one record with
    // ENABLED false (no other record carries the key).
    Q_INVOKABLE static bool isNoContext(const QVariant &record);
    Q_INVOKABLE static QString shownName(const QVariant &name);
    // A name or memo as the user typed or pasted it, ready to store: CR LF
    // and a lone CR become LF, NUL and the other control characters go, line
    // breaks, tabs and everything else stay (also what follows a NUL).
    Q_INVOKABLE static QString typedText(const QVariant &text);
    // A path of names, outermost first, joined by " > ", each shown on one
    // line; "No context" for none.
    Q_INVOKABLE static QString chainText(const QVariant &names);

    // A copy that keeps every field with its type (a date stays a date).
    Q_INVOKABLE static QVariantMap copy(const QVariant &record);
    // The record with a change laid over it: every key of the change wins.
    Q_INVOKABLE static QVariantMap overlaid(const QVariant &record, const QVariant &change);
};
