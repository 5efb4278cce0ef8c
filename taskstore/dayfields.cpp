#include "dayfields.h"

#include "objectrecord.h"

#include <QDateTime>
#include <QtMath>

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
    if (number == 0)
        return StoredKind::Unset;
    // Against whole-second bounds the integer part compares the same.
    *seconds = static_cast<qint64>(qFloor(number));
    return StoredKind::Seconds;
}

} // namespace

void noteDayFields(DayFields &fields, const QVariantMap &values, ValueSource source)
{
    auto it = values.constFind(RecordKey::State);
    if (it != values.cend())
        fields.state = it->toInt();
    it = values.constFind(RecordKey::Due);
    if (it != values.cend())
        fields.dueKind = storedKind(*it, source, &fields.due);
    it = values.constFind(RecordKey::Start);
    if (it != values.cend())
        fields.startKind = storedKind(*it, source, &fields.start);
    it = values.constFind(RecordKey::Period);
    if (it != values.cend()) {
        const bool unset = !it->isValid() || it->isNull();
        fields.periodEmpty = unset ? source == ValueSource::Written : it->toString().isEmpty();
    }
}

DayFields dayFieldsOf(const QVariantMap &values, ValueSource source)
{
    DayFields fields;
    noteDayFields(fields, values, source);
    return fields;
}

} // namespace DayEntries
