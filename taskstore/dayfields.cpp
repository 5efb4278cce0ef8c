#include "dayfields.h"

#include "objectrecord.h"

#include <QDateTime>
#include <QtMath>

#include <cmath>

namespace DayEntries {

namespace {

StoredKind storedKind(const QVariant &value, ValueSource source, qint64 *seconds)
{
    if (!value.isValid() || value.isNull())
        return source == ValueSource::Written ? StoredKind::Unset : StoredKind::Null;
    double number = 0;
    bool numeric = false;
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return StoredKind::Unset;
        number = static_cast<double>(date.toSecsSinceEpoch());
        numeric = true;
        break;
    }
    case QMetaType::QString:
        if (value.toString().isEmpty())
            return StoredKind::Unset;
        // A column of integer affinity stores numeric text as a number.
        number = value.toString().toDouble(&numeric);
        break;
    default:
        number = value.toDouble(&numeric);
        break;
    }
    if (!numeric || !qIsFinite(number))
        return StoredKind::Text;
    // Out of the range a date is read in (after 1970, before the year
    // 10000) the record holds no date, and the day lists agree with it.
    if (number <= 0 || number >= 253402300800.0)
        return StoredKind::Unset;
    // Against whole-second bounds the integer part compares the same. Taken
    // in 64 bits: qFloor's int cannot hold a moment after January 2038.
    *seconds = static_cast<qint64>(std::floor(number));
    return StoredKind::Seconds;
}

} // namespace

void noteDayField(DayFields &fields, const QString &key, const QVariant &value, ValueSource source)
{
    if (key == RecordKey::State) {
        fields.state = value.toInt();
    } else if (key == RecordKey::Due) {
        fields.dueKind = storedKind(value, source, &fields.due);
    } else if (key == RecordKey::Start) {
        fields.startKind = storedKind(value, source, &fields.start);
    } else if (key == RecordKey::Period) {
        const bool unset = !value.isValid() || value.isNull();
        fields.periodEmpty = unset ? source == ValueSource::Written : value.toString().isEmpty();
    }
}

void noteDayFields(DayFields &fields, const QVariantMap &values, ValueSource source)
{
    for (const QString &key : {RecordKey::State, RecordKey::Due, RecordKey::Start, RecordKey::Period}) {
        const auto it = values.constFind(key);
        if (it != values.cend())
            noteDayField(fields, key, *it, source);
    }
}

DayFields dayFieldsOf(const QVariantMap &values, ValueSource source)
{
    DayFields fields;
    noteDayFields(fields, values, source);
    return fields;
}

} // namespace DayEntries
