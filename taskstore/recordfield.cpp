#include "recordfield.h"

#include "objectrecord.h"

#include <QDateTime>

namespace RecordField {

const QVariant *find(const QVariantMap &record, const QString &key)
{
    if (key.isEmpty() || record.isEmpty()) {
        const auto it = record.constFind(key);
        return it == record.cend() ? nullptr : &it.value();
    }
    // Names are ordered by their UTF-16 units, so the first letter alone
    // tells where the walk can stop: from the front for the first half of
    // the alphabet, from the back for the rest.
    const QChar letter = key.at(0);
    if (letter < QLatin1Char('M')) {
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            const QString &field = it.key();
            if (field.isEmpty())
                continue;
            if (field.at(0) > letter)
                break;
            if (field.at(0) == letter && isNamed(field, key))
                return &it.value();
        }
        return nullptr;
    }
    auto it = record.cend();
    do {
        --it;
        const QString &field = it.key();
        // The empty name sorts first: nothing before it.
        if (field.isEmpty() || field.at(0) < letter)
            break;
        if (field.at(0) == letter && isNamed(field, key))
            return &it.value();
    } while (it != record.cbegin());
    return nullptr;
}

bool momentOf(const QVariant &value, qint64 *milliseconds)
{
    // The record form holds its dates as date-times, whose moment needs no
    // conversion to UTC first.
    QDateTime converted;
    const QDateTime *date = &converted;
    if (value.userType() == QMetaType::QDateTime)
        date = static_cast<const QDateTime *>(value.constData());
    else
        converted = ObjectRecords::storedToDate(value);
    if (!date->isValid())
        return false;
    *milliseconds = date->toMSecsSinceEpoch();
    return true;
}

} // namespace RecordField
