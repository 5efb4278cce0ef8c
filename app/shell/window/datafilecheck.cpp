/*
 * Runs an integrity check of the store's data file and turns its outcome into the window's
 * messages. A check starts through start() or when the store reports a write refused for damage;
 * repair() asks the store to rebuild the indexes, remembers the copy it kept and checks again.
 * checkFinished reads and clears that copy path to tell a check after a repair from a plain one.
 * Index mismatch after a repair sets m_repairFailed, so no repair is ever offered again. Only one
 * check runs at a time.
 */
#include "datafilecheck.h"

#include "databasehandler.h"
#include "logger.h"

#include <QDir>
#include <QFileInfo>

DataFileCheck::DataFileCheck(DatabaseHandler *store, QObject *parent) : QObject(parent), m_store(store)
{
    // The store's write error signal is forwarded here so that a refusal for damage can start a
    // check.
    connect(m_store, &DatabaseHandler::lastWriteErrorChanged, this, &DataFileCheck::writeErrorChanged);
    connect(&m_check, &IntegrityCheck::finished, this, &DataFileCheck::checkFinished);
}

void DataFileCheck::start()
{
    // Skipped while the store is not connected, its file is lost or a check is already running; a
    // call made during a run is dropped, not queued.
    if (!m_store->isConnected() || m_store->isDataFileLost() || m_check.isRunning())
        return;
    QLOG_INFO() << "Checking the integrity of the database file" << m_store->filePath();
    m_check.start(m_store->filePath());
}

bool DataFileCheck::isRunning() const
{
    return m_check.isRunning();
}

void DataFileCheck::repair()
{
    // A repair asked for during a run is ignored, so m_repairCopy is never attached to a check
    // started before the repair.
    if (m_check.isRunning())
        return;
    const QString copy = m_store->repairIndexes();
    // An empty path means repairIndexes failed: m_repairCopy stays unset and no check is started.
    if (copy.isEmpty()) {
        Q_EMIT messageRequested(tr("Data File Not Repaired"),
                                tr("The data file %1 could not be repaired: no copy of it could be kept beside it, "
                                   "or its indexes could not be rebuilt. Nothing was changed. Make sure the disk "
                                   "has free space and the folder can be written to, then try again.")
                                    .arg(QDir::toNativeSeparators(m_store->filePath())));
        return;
    }
    m_repairCopy = copy;
    m_check.start(m_store->filePath());
}

void DataFileCheck::writeErrorChanged()
{
    // The refusal says that the file is being checked: so it is, at once.
    if (m_store->lastWriteError() == DatabaseHandler::WriteError::Damaged)
        start();
}

void DataFileCheck::checkFinished()
{
    const QString file = QDir::toNativeSeparators(m_store->filePath());
    const QString copy = m_repairCopy;
    // Cleared before the outcome is read, so the next check, for example one started by a write
    // error, counts as a plain one.
    m_repairCopy.clear();
    switch (m_check.outcome()) {
    case IntegrityCheck::Outcome::Sound:
        QLOG_INFO() << "The database file is sound";
        // A sound result from a plain check produces no message, only the log line.
        if (!copy.isEmpty()) {
            Q_EMIT folderMessageRequested(tr("Data File Repaired"),
                                          tr("The data file %1 was repaired: its indexes match its records again. "
                                             "The file as it was before the repair is kept at %2.")
                                              .arg(file, QDir::toNativeSeparators(copy)),
                                          QFileInfo(copy).absolutePath());
        }
        return;
    case IntegrityCheck::Outcome::IndexesOnly:
        QLOG_ERROR() << "The indexes of the database file do not match its rows:" << m_check.problems();
        // Example: a first plain check finds only index faults and a repair is offered; the check
        // after that repair has a copy, finds the same faults, sets the flag and reports damage;
        // later plain checks see the flag and report damage too.
        if (copy.isEmpty() && !m_repairFailed) {
            Q_EMIT repairOffered(tr("Data File Needs Repair"),
                                 tr("The indexes of the data file %1 no longer match its records, so some changes "
                                    "cannot be saved. Zelvora can repair the file: it keeps a copy of it as it is "
                                    "beside it, then rebuilds the indexes from the records.")
                                     .arg(file));
            return;
        }
        // A repair did not make it whole: not offered again.
        m_repairFailed = true;
        sayDamaged();
        return;
    case IntegrityCheck::Outcome::Damaged:
        QLOG_ERROR() << "The database file is damaged:" << m_check.problems();
        sayDamaged();
        return;
    case IntegrityCheck::Outcome::Unreadable:
        // An unreadable file is only logged; the user sees no message.
        QLOG_WARN() << "The database file could not be checked:" << file;
        return;
    }
}

void DataFileCheck::sayDamaged()
{
    const QString file = m_store->filePath();
    // SQLite's problem lines are joined with "; " into the message, and the file's folder is
    // passed so the window can open it.
    Q_EMIT folderMessageRequested(
        tr("Data File Damaged"),
        tr("The data file %1 is damaged in a way Zelvora cannot repair, so some changes cannot be saved. Quit "
           "Zelvora, put back a copy of the file from your backup in its folder, then start Zelvora again. SQLite "
           "reported: %2")
            .arg(QDir::toNativeSeparators(file), m_check.problems().join(QStringLiteral("; "))),
        QFileInfo(file).absolutePath());
}
