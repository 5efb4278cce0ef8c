/*
 * Tracks occurrence records by pointer in m_records, while m_current maps each series ID to the
 * record handed out now, with one table for days up to today and one for later days. Each day runs
 * startDay, then find or keep for each series, then endDay; release comes when a row goes.
 */
#include "keptoccurrences.h"

#include <QVector>

KeptOccurrences::~KeptOccurrences()
{
    // Every record still held is freed, shown or not.
    for (auto kept = m_records.cbegin(); kept != m_records.cend(); ++kept)
        delete kept.key();
}

void KeptOccurrences::startDay(bool upcoming)
{
    m_upcoming = upcoming;
    ++m_day;
}

QVariantMap *KeptOccurrences::find(const QString &id, const QVariantMap &series)
{
    QVariantMap *record = current(m_upcoming).value(id);
    if (!record)
        return nullptr;
    Kept &kept = m_records[record];
    // A record rewritten elsewhere (a store reload) may still hold the same
    // fields: compared once, then shared.
    if (!kept.series.isSharedWith(series) && kept.series == series)
        kept.series = series;
    // Still unshared means the series' fields differ, so null tells the caller to make and keep a
    // new record.
    if (!kept.series.isSharedWith(series))
        return nullptr;
    kept.shown = true;
    kept.day = m_day;
    return record;
}

QVariantMap *KeptOccurrences::keep(const QString &id, const QVariantMap &series, QVariantMap *record)
{
    QVariantMap *replaced = current(m_upcoming).value(id);
    // One still shown goes with its row.
    if (replaced && !m_records.value(replaced).shown)
        forget(replaced);
    current(m_upcoming).insert(id, record);
    m_records.insert(record, Kept{id, series, m_upcoming, true, m_day});
    return record;
}

void KeptOccurrences::endDay(int activeSeries)
{
    // With 3 active series, the sweep starts only past 12 records.
    if (m_records.size() <= 4 * activeSeries)
        return;
    // Collected first, because forget erases from m_records while the loop would still be walking
    // it.
    QVector<QVariantMap *> unasked;
    for (auto kept = m_records.cbegin(); kept != m_records.cend(); ++kept) {
        if (!kept->shown && kept->day != m_day)
            unasked.append(kept.key());
    }
    for (QVariantMap *record : qAsConst(unasked))
        forget(record);
}

void KeptOccurrences::release(QVariantMap *record)
{
    const auto kept = m_records.find(record);
    if (kept == m_records.end()) {
        delete record;
        return;
    }
    kept->shown = false;
    // A series' older record goes with its last row.
    if (current(kept->upcoming).value(kept->id) != record)
        forget(record);
}

void KeptOccurrences::forget(QVariantMap *record)
{
    const auto kept = m_records.find(record);
    if (kept == m_records.end())
        return;
    QHash<QString, QVariantMap *> &records = current(kept->upcoming);
    const auto given = records.find(kept->id);
    // Cleared only when it is still the current entry, so a newer record for the series stays
    // mapped.
    if (given != records.end() && given.value() == record)
        records.erase(given);
    m_records.erase(kept);
    delete record;
}

bool KeptOccurrences::holds(QVariantMap *record) const
{
    return m_records.contains(record);
}
