#include "integritycheck.h"

#include "databasecore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryFile>
#include <QThread>

#include <sqlite3.h>

namespace {

using Connection = DatabaseCore::RawConnection;

// The page-for-page copy: the file's read lock is held only while it is made.
bool copyInto(const QString &source, const QString &target, const std::atomic_bool *cancelled)
{
    const Connection from = DatabaseCore::openRaw(source, SQLITE_OPEN_READONLY, cancelled);
    const Connection to = DatabaseCore::openRaw(target, SQLITE_OPEN_READWRITE, cancelled);
    if (!from || !to)
        return false;
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        return false;
    // A step of -1 copies every page at once. Finish runs even when the step failed, so the backup
    // is always released, and both results must succeed.
    const int stepped = sqlite3_backup_step(backup, -1);
    return sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE;
}

// The lines SQLite writes when an index holds entries its rows do not, or
// lacks entries they need; the rows themselves are whole then. (Rows that
// break a unique index are not: rebuilding it would fail.)
bool isIndexMismatch(const QString &line)
{
    // The whole trimmed line must have one of these two forms; any other line SQLite writes counts
    // as damage.
    static const QRegularExpression pattern(
        QStringLiteral("^(row \\d+ missing from index \\S+|wrong # of entries in index \\S+)$"));
    return pattern.match(line.trimmed()).hasMatch();
}

} // namespace

class IntegrityCheckPrivate
{
public:
    std::atomic_bool cancelled{false};
    QThread *thread = nullptr;
    IntegrityCheck::Outcome outcome = IntegrityCheck::Outcome::Sound;
    QStringList problems;
    // Written by the thread, read once it finished.
    IntegrityCheck::Outcome found = IntegrityCheck::Outcome::Sound;
    QStringList foundProblems;
};

IntegrityCheck::IntegrityCheck(QObject *parent) : QObject(parent), d(std::make_unique<IntegrityCheckPrivate>())
{
}

IntegrityCheck::~IntegrityCheck()
{
    if (d->thread) {
        d->cancelled = true;
        d->thread->wait();
        delete d->thread;
    }
}

bool IntegrityCheck::start(const QString &path)
{
    if (d->thread)
        return false;
    d->cancelled = false;
    IntegrityCheckPrivate *data = d.get();
    // The lambda captures the private data rather than this. outcome and problems are only copied
    // from found and foundProblems once the thread has finished.
    d->thread = QThread::create([data, path] { data->found = check(path, &data->foundProblems, &data->cancelled); });
    connect(d->thread, &QThread::finished, this, [this] {
        // deleteLater, because this handler is reached from the thread object's own finished
        // signal.
        d->thread->deleteLater();
        d->thread = nullptr;
        d->outcome = d->found;
        d->problems = d->foundProblems;
        Q_EMIT finished();
    });
    d->thread->start(QThread::LowPriority);
    return true;
}

bool IntegrityCheck::isRunning() const
{
    return d->thread != nullptr;
}

IntegrityCheck::Outcome IntegrityCheck::outcome() const
{
    return d->outcome;
}

QStringList IntegrityCheck::problems() const
{
    return d->problems;
}

IntegrityCheck::Outcome IntegrityCheck::check(const QString &path, QStringList *problems,
                                              const std::atomic_bool *cancelled)
{
    problems->clear();
    QTemporaryFile copy;
    if (!copy.open() || !copyInto(path, copy.fileName(), cancelled))
        return Outcome::Unreadable;
    // copy is declared before connection, so the connection closes before the temporary file is
    // removed when both go out of scope.
    const Connection connection = DatabaseCore::openRaw(copy.fileName(), SQLITE_OPEN_READONLY, cancelled);
    if (!connection)
        return Outcome::Unreadable;
    QStringList lines;
    QSqlError error;
    const bool read = DatabaseCore::readRecordsOn(
        connection.get(), QStringLiteral("PRAGMA integrity_check"), {},
        [&lines](QVariantMap *row) {
            lines.append(row->first().toString());
            delete row;
        },
        &error);
    if (!read) {
        // A read that failed because of a cancel is reported as unreadable, not as damage.
        if (cancelled && cancelled->load())
            return Outcome::Unreadable;
        // Damage the check itself stumbles over.
        *problems = QStringList{error.databaseText()};
        return Outcome::Damaged;
    }
    // A sound file gives exactly one line, "ok".
    if (lines == QStringList{QStringLiteral("ok")})
        return Outcome::Sound;
    constexpr int LinesKept = 5;
    *problems = lines.mid(0, LinesKept);
    for (const QString &line : lines) {
        // A single line that is not an index mismatch makes the whole outcome Damaged. For
        // example, "row 5 missing from index i1" together with "wrong # of entries in index i1"
        // gives IndexesOnly.
        if (!isIndexMismatch(line))
            return Outcome::Damaged;
    }
    return Outcome::IndexesOnly;
}
