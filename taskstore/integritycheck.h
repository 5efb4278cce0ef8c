#pragma once

#include "taskstore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class IntegrityCheckPrivate;

// SQLite's full integrity check of a data file, off the caller's thread. The
// quick check the store makes at connecting reads every page but does not
// compare the indexes with the rows; this one does. It runs on a copy taken
// over a read-only connection of its own through SQLite's backup interface,
// so the store's writes never wait for the check.
class TASKSTORE_EXPORT IntegrityCheck : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Sound,
        // Only index entries disagree with the rows: rebuilding the indexes repairs it.
        IndexesOnly,
        // Pages, rows or the structure are damaged.
        Damaged,
        // The file could not be read or copied for the check.
        Unreadable,
    };
    Q_ENUM(Outcome)

    explicit IntegrityCheck(QObject *parent = nullptr);
    // Stops a check under way and waits for its thread.
    ~IntegrityCheck() override;

    // Starts a check of the file, unless one runs; finished() tells the end.
    bool start(const QString &path);
    bool isRunning() const;
    // Of the last check that finished.
    Outcome outcome() const;
    // What SQLite said, its first lines; empty when sound.
    QStringList problems() const;

    // The same on the caller's thread; a check stops, unreadable, once
    // cancelled (when given) is set.
    static Outcome check(const QString &path, QStringList *problems, const std::atomic_bool *cancelled = nullptr);

Q_SIGNALS:
    void finished();

private:
    std::unique_ptr<IntegrityCheckPrivate> d;
};
