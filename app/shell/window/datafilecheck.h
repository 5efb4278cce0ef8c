#pragma once

#include "integritycheck.h"

#include <QObject>
#include <QString>

class DatabaseHandler;

// The full check of the open data file, run once the window shows and again
// when a write is refused for damage, and what the window says of it:
// indexes that no longer match their rows are offered a repair (a copy of
// the file kept beside it first, then the indexes rebuilt and the file
// checked again); other damage is named with what the user can do. No advice
// sends the user back to where they were: a repair that did not help is
// said, never offered again.
class DataFileCheck : public QObject
{
    Q_OBJECT

public:
    explicit DataFileCheck(DatabaseHandler *store, QObject *parent = nullptr);

    // Checks the open file, unless a check runs.
    void start();
    bool isRunning() const;

    // The user's answer to repairOffered.
    Q_INVOKABLE void repair();

Q_SIGNALS:
    // Repair, or not now.
    void repairOffered(const QString &title, const QString &text);
    void messageRequested(const QString &title, const QString &text);
    // A message about a file in a folder the user may want to open.
    void folderMessageRequested(const QString &title, const QString &text, const QString &folder);

private:
    void writeErrorChanged();
    void checkFinished();
    void sayDamaged();

    DatabaseHandler *m_store;
    IntegrityCheck m_check;
    // Where the file as it was before a repair under way is kept.
    QString m_repairCopy;
    bool m_repairFailed = false;
};
