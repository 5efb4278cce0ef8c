#include "databasecore.h"

#include "logger.h"
#include "repeatrule.h"

namespace {

QDateTime shifted(const QDateTime &date, RepeatRule::Unit unit, int amount)
{
    if (!date.isValid())
        return date;
    return unit == RepeatRule::Unit::Months ? date.addMonths(amount) : date.addDays(amount);
}

} // namespace

void DatabaseCore::setNextRepeatDates(ObjectRecord &record)
{
    const RepeatRule rule(record.value(RecordKey::Period).toString());
    if (!rule.hasInterval())
        return;

    QDateTime start = storedToDate(record.value(RecordKey::Start));
    QDateTime due = storedToDate(record.value(RecordKey::Due));
    const int interval = rule.interval();

    RepeatRule::Unit unit = rule.unit();
    int amount = 0;
    switch (unit) {
    case RepeatRule::Unit::Months:
        amount = interval;
        break;
    case RepeatRule::Unit::Days:
        amount = interval;
        break;
    case RepeatRule::Unit::Weeks:
        if (rule.partCount() <= 2) {
            unit = RepeatRule::Unit::Days;
            amount = 7 * interval;
            break;
        }
        if (!rule.hasWeekdays() || !due.isValid())
            return;
        {
            const QStringList weekdays = rule.weekdays();
            if (weekdays.isEmpty())
                return;
            const int dueWeekday = due.date().dayOfWeek();
            const int index = weekdays.indexOf(QString::number(dueWeekday));
            if (index < 0)
                return;
            unit = RepeatRule::Unit::Days;
            if (index == weekdays.size() - 1)
                amount = weekdays.first().toInt() - dueWeekday + 7 * interval;
            else
                amount = weekdays.at(index + 1).toInt() - dueWeekday;
        }
        break;
    case RepeatRule::Unit::None:
        return;
    }

    start = shifted(start, unit, amount);
    due = shifted(due, unit, amount);
    record.insert(RecordKey::Start, start);
    record.insert(RecordKey::Due, due);
    QLOG_INFO() << "Task dates updated. \n" << record;
}

QVariant DatabaseCore::dateToStored(const QVariant &value)
{
    const QDateTime date = storedToDate(value);
    if (!date.isValid())
        return QString();
    return date.toSecsSinceEpoch();
}

QDateTime DatabaseCore::storedToDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.userType() == QMetaType::QDateTime) {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return {};
        // The wall-clock fields are the UTC reading (as the user interface's
        // dates carry them), whatever time spec the value came with.
        return date.toUTC();
    }
    bool ok = false;
    const qint64 seconds = value.toLongLong(&ok);
    if (!ok || seconds == 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}
