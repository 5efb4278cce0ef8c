// The minute tick of the list rows: how long every whole minute costs a list
// of many tasks shown through a sort model and a search model; then how long
// an edit of one task costs the same list (a rename that moves its row, the
// list's update as the store's change calls it). Run by hand; see
// bench/README.md.

#include "listmodel.h"
#include "objectrecord.h"
#include "rowdates.h"
#include "searchsortfiltermodel.h"
#include "sortmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Tasks with start and due dates spread over two months around now, some
// completed, some without dates.
std::vector<QVariantMap> makeTasks(int count, const QDateTime &now)
{
    std::vector<QVariantMap> tasks;
    tasks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("task-%1").arg(i);
        QVariantMap task{{RecordKey::Id, id},
                         {RecordKey::Name, QStringLiteral("Task %1").arg(i)},
                         {RecordKey::State, i % 10 < 3 ? 2 : 0},
                         {RecordKey::Period, QString()},
                         {RecordKey::Timestamp, i}};
        if (i % 5 != 0) {
            // Minutes around now, so some fall due during the ticks.
            const QDateTime due = now.addSecs(60LL * ((i * 7919LL) % (60 * 24 * 60) - 60 * 24 * 30));
            task.insert(RecordKey::Due, due.toUTC());
            task.insert(RecordKey::Start, due.addDays(-1).toUTC());
        }
        tasks.push_back(task);
    }
    return tasks;
}

qint64 timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1000;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Renames undated tasks from the bottom of the list to the top of the
// undated ones, a different task each time, as the store changes a record in
// place, each followed by the list's update; tells how long the updates took.
QString renameRounds(std::vector<QVariantMap> *tasks, SortModel *model)
{
    constexpr int Renames = 9;
    std::vector<qint64> renames;
    int moved = 0;
    const QMetaObject::Connection counting = QObject::connect(model, &QAbstractItemModel::rowsMoved,
                                                              [&moved] { ++moved; });
    for (auto task = tasks->rbegin(); task != tasks->rend() && renames.size() < Renames; ++task) {
        if (task->contains(RecordKey::Due) || task->value(RecordKey::State).toInt() != 0)
            continue;
        task->insert(RecordKey::Name, QString(QStringLiteral("A renamed ") + task->value(RecordKey::Name).toString()));
        renames.push_back(timed([model] { model->update(); }));
    }
    QObject::disconnect(counting);
    const auto [fastest, slowest] = std::minmax_element(renames.cbegin(), renames.cend());
    return QStringLiteral("min / median / max %1 / %2 / %3 ms over %4 renames, rows moved %5")
        .arg(*fastest / 1000.0)
        .arg(median(renames) / 1000.0)
        .arg(*slowest / 1000.0)
        .arg(renames.size())
        .arg(moved);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTextStream out(stdout);

    QDateTime now(QDate(2024, 3, 14), QTime(12, 0, 30));
    RowDates *dates = RowDates::instance();
    dates->setNowFunction([&now] { return now; });

    std::vector<QVariantMap> tasks = makeTasks(count, now);
    ListModel list([&tasks] {
        QList<QVariantMap *> rows;
        rows.reserve(static_cast<int>(tasks.size()));
        for (QVariantMap &task : tasks)
            rows << &task;
        return rows;
    });
    SortModel sorted;
    sorted.setExcludeCompletedObjects(true);
    sorted.setSourceModel(&list);
    SearchSortFilterModel search;
    search.setSourceModel(&list);
    search.setSearchString(QStringLiteral("Task 1"));

    int announcedRows = 0;
    QObject::connect(&list, &QAbstractItemModel::dataChanged,
                     [&announcedRows](const QModelIndex &first, const QModelIndex &last) {
                         announcedRows += last.row() - first.row() + 1;
                     });

    std::vector<qint64> ticks;
    for (int minute = 0; minute < 7; ++minute) {
        ticks.push_back(timed([&] {
            now = now.addSecs(60);
            dates->notifyTimeChanged();
        }));
    }
    const double rowsPerTick = announcedRows / 7.0;
    const qint64 dayChange = timed([&] {
        now = now.addDays(1);
        dates->notifyTimeChanged();
    });

    // The renames on a list of its own shown through a sort model alone,
    // then on the list above, which a search model shows too; a second
    // argument "plain" or "searched" runs only those.
    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    out << "tasks " << count << ", shown sorted " << sorted.rowCount() << ", found " << search.rowCount() << '\n'
        << "minute tick: median " << median(ticks) / 1000.0 << " ms over 7 ticks, rows announced per tick "
        << rowsPerTick << '\n'
        << "day change: " << dayChange / 1000.0 << " ms\n";
    if (only != QLatin1String("searched")) {
        std::vector<QVariantMap> ownTasks = makeTasks(count, now);
        ListModel ownList([&ownTasks] {
            QList<QVariantMap *> rows;
            rows.reserve(static_cast<int>(ownTasks.size()));
            for (QVariantMap &task : ownTasks)
                rows << &task;
            return rows;
        });
        SortModel plain;
        plain.setExcludeCompletedObjects(true);
        plain.setSourceModel(&ownList);
        out << "rename, sort model alone: " << renameRounds(&ownTasks, &plain) << '\n';
    }
    if (only != QLatin1String("plain"))
        out << "rename, sort and search models: " << renameRounds(&tasks, &sorted) << '\n';
    return 0;
}
