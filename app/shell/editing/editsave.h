#pragma once

#include "databasehandler.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>

// The checks and the change building that the edit panel and the new-object
// popups share. Every check answers the text of its refusal, or "" when it
// passes. A form is read through the properties its document publishes
// (taskNameText, startDate, editFolder, folderParent, ...).
class EditSave : public QObject
{
    Q_OBJECT

public:
    // The most of a name its editors take (their maximumLength).
    static constexpr int NameLength = 500;

    explicit EditSave(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance());

    // Typed text as it is stored (see Records::typedText) with its blanks at
    // both ends removed; "" for nothing.
    Q_INVOKABLE static QString trimmed(const QVariant &text);
    Q_INVOKABLE static bool hasDate(const QVariant &value);
    // A name as an editor is given it: a longer one is cut, so that the editor
    // never lays out the whole of it.
    Q_INVOKABLE static QString editableName(const QVariant &name);

    // The typed name goes into the change unless the editor still holds what
    // it was given: a long stored name opened and saved unchanged stays whole.
    static void assignName(QVariantMap &change, const QJSValue &record, const QVariant &text);
    // Puts the value into the change unless the record shown holds it
    // already, so that a save carries only the fields the user changed. No
    // value, an empty text and an invalid date count as the same.
    static void assign(QVariantMap &change, const QJSValue &record, const QString &key, const QJSValue &value);

    // Names are checked after trimming: a name of blanks is no name. The
    // kind is "task", "project", "folder" or "context".
    Q_INVOKABLE static QString nameError(const QString &kind, const QVariant &name);
    // The checks of an edit form's fields, as its document hands them over:
    // { record, name, memo, parent, context, start, due, period, state }, each
    // kind with those it has.
    static QString taskError(const QJSValue &form);
    static QString projectError(const QJSValue &form);
    QString folderError(const QJSValue &form) const;
    QString contextError(const QJSValue &form) const;
    // The check of the form of the kind ("task", "project", "folder", any
    // other a context).
    Q_INVOKABLE QString errorOf(const QString &kind, const QJSValue &form) const;

    // Whether the store no longer holds the object of the kind with the ID
    // (or holds it removed): an edit form's save writes nothing into it.
    Q_INVOKABLE bool isRemoved(const QString &kind, const QVariant &id) const;

    // The change an edit form asks of the update queue: the record's ID and
    // the fields the user changed, the name and the memo trimmed. Empty for
    // no form.
    Q_INVOKABLE static QVariantMap changeOf(const QString &kind, const QJSValue &form);
    // The refusal of a due date before the start; empty when they are in order or either is unset.
    static QString dateOrderError(const QVariant &start, const QVariant &due);

private:
    QString parentError(const QString &kind, const QVariant &record, const QVariant &parentId) const;

    DatabaseHandler *m_store;
};
