#pragma once

#include "readtasks.h"
#include "taskstore_export.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

class StorePrefetchPrivate;

// The store's rows read ahead at start, on threads of their own and on
// read-only connections of their own, while the program sets up its window
// (the application object, the single-instance check, the servers): the
// store's load files them into its cache instead of reading the file itself,
// and takes the file's structure check made beside them.
// Nothing is ever written to the file.
class TASKSTORE_EXPORT StorePrefetch
{
public:
    // The rows the store's load statements give, in file order; the records
    // belong to whoever holds them. Every record comes in the record form;
    // the tasks come filed, each with its day entry taken from its values as
    // the file held them.
    struct Rows
    {
        std::vector<QVariantMap *> contexts;
        std::vector<QVariantMap *> projects;
        ReadTasks tasks;
    };

    // Starts reading the file at path; a missing or unreadable file ends the
    // reading at once. The tasks are read in parts by row ID, each part on a
    // thread of its own: as many parts as given, at least two, or for 0 as
    // many as the machine has cores besides the window's thread, but no more
    // than one per thousand tasks or so.
    explicit StorePrefetch(const QString &path, int taskParts = 0);
    // Stops a reading still under way and frees the rows nobody took.
    ~StorePrefetch();
    StorePrefetch(const StorePrefetch &) = delete;
    StorePrefetch &operator=(const StorePrefetch &) = delete;

    QString path() const;
    // Waits for the reading. True, with the rows handed over, when every
    // table was read whole and the file has not been written since; false
    // otherwise (and on every later call): the caller reads the file itself.
    bool take(Rows *rows);
    // Waits for SQLite's quick check of the file, run beside the reading.
    // True when it found the structure sound and the file has not been
    // written since; false otherwise (and on every later call): the caller
    // checks the file itself.
    bool isStructureSound();

private:
    std::unique_ptr<StorePrefetchPrivate> d;
};
