#pragma once

#include <QObject>
#include <QVariantMap>

// The objects a document test makes for itself, made the way the run's day
// makes them: through the store in this session, or, on the second day,
// written into the file with SQL as an earlier run leaves them and loaded by
// the store from there. Records hold the screens' keys (NAME, PARENT,
// CONTEXT, MEMO, STATE, START, DUE, PERIOD); each call answers the new ID.
class TestStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool secondDay READ secondDay CONSTANT)

public:
    using QObject::QObject;

    bool secondDay() const;

    Q_INVOKABLE QString addFolder(const QVariantMap &record);
    Q_INVOKABLE QString addProject(const QVariantMap &record);
    Q_INVOKABLE QString addContext(const QVariantMap &record);
    Q_INVOKABLE QString addTask(const QVariantMap &record);
    // On the second day the store lets its records go and reads the file
    // again; the pages re-read their lists as after a synchronisation.
    Q_INVOKABLE void load();
};
