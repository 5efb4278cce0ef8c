/*
 * Offers, through signals, to save the records of a lost data file into a new one, and holds the
 * quit while that loss stands. storeLossChanged offers a save each time the store reports a loss;
 * holdQuit is asked on the way out and offers save-and-quit unless the user already chose to
 * leave. The answer slots check the loss again, since the file may have come back while the
 * question was open, and emit quitRequested when the quit may go ahead.
 */
#include "datafilerescue.h"

#include "databasehandler.h"
#include "logger.h"

#include <QDir>
#include <QFileInfo>

DataFileRescue::DataFileRescue(DatabaseHandler *store, QObject *parent) : QObject(parent), m_store(store)
{
    connect(m_store, &DatabaseHandler::dataFileLostChanged, this, &DataFileRescue::storeLossChanged);
}

bool DataFileRescue::holdQuit()
{
    // m_leaving is set by quitWithoutSaving, so the holdQuit call on the quit that follows lets it
    // through; with no loss there is nothing to hold.
    if (m_leaving || !m_store->isDataFileLost())
        return false;
    Q_EMIT quitOffered(tr("Data File Removed"),
                       lossText() + QLatin1Char(' ')
                           + tr("Save them into a new file before quitting? If you quit without saving, the changes "
                                "since the file was removed are lost."));
    return true;
}

void DataFileRescue::save()
{
    // The file may have come back while the question was open.
    if (m_store->isDataFileLost())
        saveIntoNewFile();
}

void DataFileRescue::saveAndQuit()
{
    // If the file is no longer lost the quit goes straight through; a failed save emits its
    // message from saveIntoNewFile and the quit does not happen.
    if (!m_store->isDataFileLost() || saveIntoNewFile())
        Q_EMIT quitRequested();
}

void DataFileRescue::quitWithoutSaving()
{
    QLOG_WARN() << "Quitting without saving the records of the removed data file";
    m_leaving = true;
    Q_EMIT quitRequested();
}

void DataFileRescue::storeLossChanged()
{
    // The store's signal fires on any change of the loss; only becoming lost offers a save.
    if (!m_store->isDataFileLost())
        return;
    Q_EMIT saveOffered(tr("Data File Removed"), lossText() + QLatin1Char(' ') + tr("Save them into a new file now?"));
}

QString DataFileRescue::lossText() const
{
    const QString path = m_store->filePath();
    QString text = tr("The data file %1 was removed or replaced while Zelvora was running. Your records are still "
                      "in Zelvora, but nothing can be saved until they are written into a new file.")
                       .arg(QDir::toNativeSeparators(path));
    // Whether a file stands at the old path is checked on disk each time the text is built.
    if (QFileInfo::exists(path)) {
        text += QLatin1Char(' ')
            + tr("The file that now stands at that place is left as it is: the new file goes beside it.");
    }
    return text;
}

bool DataFileRescue::saveIntoNewFile()
{
    // Read before the save, because after it the store's path may name the new file.
    const QString previous = m_store->filePath();
    const QString saved = m_store->saveIntoNewFile();
    // An empty path from the store means nothing was written.
    if (saved.isEmpty()) {
        Q_EMIT messageRequested(tr("Records Not Saved"),
                                tr("Your records could not be written into a new file in %1. Make sure the disk "
                                   "has free space and the folder can be written to, then try again: Zelvora "
                                   "asks again when you quit.")
                                    .arg(QDir::toNativeSeparators(QFileInfo(previous).absolutePath())));
        return false;
    }
    QString text =
        tr("Your records were saved into %1. Zelvora goes on with this file.").arg(QDir::toNativeSeparators(saved));
    // Only when the records went to another path is the user told that the old file was left
    // alone.
    if (saved != previous) {
        text += QLatin1Char(' ')
            + tr("The file at %1 was left as it is, and Zelvora opens that one at its next start: to keep "
                 "going with the saved records then, quit Zelvora and put the new file in its place.")
                  .arg(QDir::toNativeSeparators(previous));
    }
    Q_EMIT savedMessageRequested(tr("Records Saved"), text, QFileInfo(saved).absolutePath());
    return true;
}
