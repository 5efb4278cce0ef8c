/*
 * Writes a synthetic data set into an SQLite file in one transaction: contexts first, then folder
 * rows and project rows in the project table, then tasks, since each kind points to IDs of the
 * kinds before it. Projects are spread round-robin over folders and contexts. Tasks draw their
 * project, context, state and dates from a fixed-seed generator, so equal shapes and days repeat
 * the same draws. A failed insert or commit rolls everything back and makes fill return false.
 */
#include "benchdatagenerator.h"

#include "objectrecord.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

namespace {

const QString ConnectionName = QStringLiteral("bench_generator");

// Binds values by position, in order, and runs the prepared query, which is reused for every row
// with all its placeholders rebound each time; on failure the driver's message goes to stderr.
bool run(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    std::fprintf(stderr, "insert failed: %s\n", qPrintable(query.lastError().text()));
    return false;
}

} // namespace

class BenchDataGeneratorPrivate
{
public:
    BenchDataGenerator::Shape shape;
    QDate today;
    // A fixed seed: every run measures the same data.
    QRandomGenerator random{20261214};

    // Seconds since the epoch of the given hour on today plus offsetDays, taken in UTC so the
    // result does not depend on the machine's time zone; offset -2 at hour 8 is 08:00 UTC two days
    // before today.
    qint64 dayAt(int offsetDays, int hour) const
    {
        return QDateTime(today.addDays(offsetDays), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch();
    }

    bool fill(QSqlDatabase &db)
    {
        const uint now = static_cast<uint>(QDateTime::currentSecsSinceEpoch());
        QStringList contexts;
        QStringList folders;
        QStringList projects;

        QSqlQuery context(db);
        context.prepare(QStringLiteral("INSERT INTO context (id, name, parent, memo, state, timestamp, synced, local) "
                                       "VALUES (?, ?, '', '', 0, ?, 1, 0)"));
        for (int i = 0; i < shape.contexts; ++i) {
            contexts << ObjectRecords::createId();
            if (!run(context, {contexts.last(), QStringLiteral("Context %1").arg(i), now}))
                return false;
        }

        QSqlQuery project(db);
        project.prepare(QStringLiteral("INSERT INTO project (id, name, parent, memo, state, timestamp, synced, local, "
                                       "context, folder, start, due) VALUES (?, ?, ?, '', 0, ?, 1, 0, ?, ?, '', '')"));
        // Folders are project rows with no parent and 1 in the folder column, inserted before the
        // projects that point to them.
        for (int i = 0; i < shape.folders; ++i) {
            folders << ObjectRecords::createId();
            if (!run(project,
                     {folders.last(), QStringLiteral("Folder %1").arg(i), QStringLiteral(""), now, QStringLiteral(""),
                      1}))
                return false;
        }
        for (int i = 0; i < shape.projects; ++i) {
            projects << ObjectRecords::createId();
            // Round-robin: with 100 folders, project 250 goes into folder 50 and gets context 250
            // modulo the context count; both are empty strings when there are no folders or
            // contexts.
            const QString folder = folders.isEmpty() ? QStringLiteral("") : folders.at(i % folders.size());
            if (!run(project,
                     {projects.last(), QStringLiteral("Project %1").arg(i), folder, now,
                      contexts.isEmpty() ? QStringLiteral("") : contexts.at(i % contexts.size()), 0}))
                return false;
        }

        QSqlQuery task(db);
        task.prepare(QStringLiteral("INSERT INTO task (id, name, parent, memo, start, due, context, timestamp, state, "
                                    "synced, local, period) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, ?)"));
        for (int i = 0; i < shape.tasks; ++i) {
            // One roll picks the state: with 5 and 30, rolls 0 to 4 make a repeating task, 70 to
            // 99 a completed one and the rest an open one; repeating wins if the two ranges
            // overlap.
            const int roll = static_cast<int>(random.bounded(100));
            const bool repeating = roll < shape.repeatingPercent;
            const bool completed = !repeating && roll >= 100 - shape.completedPercent;
            // With no projects, every task falls under this one fixed parent ID.
            const QString parent = projects.isEmpty() ? QStringLiteral("f206bbf9-8d12-4482-a142-d02efefe8bbc")
                                                      : projects.at(static_cast<int>(random.bounded(projects.size())));
            // Each bounded() call advances the generator, so adding, removing or reordering a draw
            // changes the data of every task after it; the context index is only drawn when the
            // one-in-four draw did not leave the task without a context.
            const QString contextId = contexts.isEmpty() || random.bounded(4) == 0
                ? QStringLiteral("")
                : contexts.at(static_cast<int>(random.bounded(contexts.size())));
            // Half the tasks have a due date within 60 days of today, a quarter of those also a start.
            QVariant due = QStringLiteral("");
            QVariant start = QStringLiteral("");
            if (repeating) {
                // As the program stores a repeating task: due on one of its
                // weekdays (Monday, Wednesday, Friday), starting that day.
                int offset = static_cast<int>(random.bounded(121)) - 60;
                // dayOfWeek runs from 1 (Monday) to 7 (Sunday); skipping even days and Sunday
                // leaves 1, 3 or 5, so an offset can move up to two days, for example from 60 on a
                // Saturday to 62.
                while (today.addDays(offset).dayOfWeek() % 2 == 0 || today.addDays(offset).dayOfWeek() == 7)
                    ++offset;
                due = dayAt(offset, 8 + static_cast<int>(random.bounded(12)));
                start = dayAt(offset, 8);
            } else if (random.bounded(2) == 0) {
                const int offset = static_cast<int>(random.bounded(121)) - 60;
                due = dayAt(offset, 8 + static_cast<int>(random.bounded(12)));
                // A start, when drawn, is 08:00 two days before the due day.
                if (random.bounded(4) == 0)
                    start = dayAt(offset - 2, 8);
            }
            // Only repeating tasks get a period; completed tasks below get state 2 and all others
            // 0.
            const QString period = repeating ? QStringLiteral("w;1;1,3,5") : QStringLiteral("");
            if (!run(task,
                     {ObjectRecords::createId(), QStringLiteral("Task %1").arg(i), parent,
                      QStringLiteral("Notes of task %1").arg(i), start, due, contextId, QString::number(now),
                      completed ? 2 : 0, period}))
                return false;
        }
        return true;
    }
};

BenchDataGenerator::BenchDataGenerator(const Shape &shape, const QDate &today)
    : d(std::make_unique<BenchDataGeneratorPrivate>())
{
    d->shape = shape;
    d->today = today;
}

BenchDataGenerator::~BenchDataGenerator() = default;

bool BenchDataGenerator::fill(const QString &databasePath)
{
    bool filled = false;
    {
        // The handle lives in this inner block so that no copy of the connection is left when
        // removeDatabase runs after it; otherwise Qt reports the connection as still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
        db.setDatabaseName(databasePath);
        if (db.open() && db.transaction()) {
            filled = d->fill(db);
            // Rows are committed only when every insert succeeded. A failed commit also yields
            // false, as does a failed open or transaction start, in which case nothing is written.
            filled = filled ? db.commit() : (db.rollback(), false);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ConnectionName);
    return filled;
}
