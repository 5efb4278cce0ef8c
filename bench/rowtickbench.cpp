// The minute tick of the list rows: how long every whole minute costs a list
// of many tasks shown through a sort model and a search model. Run by hand;
// see bench/README.md.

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

    out << "tasks " << count << ", shown sorted " << sorted.rowCount() << ", found " << search.rowCount() << '\n'
        << "minute tick: median " << median(ticks) / 1000.0 << " ms over 7 ticks, rows announced per tick "
        << rowsPerTick << '\n'
        << "day change: " << dayChange / 1000.0 << " ms\n";
    return 0;
}
