#include "keptoccurrences.h"

#include <QVector>

KeptOccurrences::~KeptOccurrences()
{
    for (auto kept = m_records.cbegin(); kept != m_records.cend(); ++kept)
        delete kept.key();
}

void KeptOccurrences::startDay(bool upcoming)
{
    m_upcoming = upcoming;
    ++m_day;
}

QVariantMap *KeptOccurrences::occurrence(const QString &id, const QVariantMap &series, const Dating &date,
                                         const Making &make)
{
    QVariantMap *record = m_current.value(id);
    auto kept = m_records.find(record);
    if (record && kept->upcoming == m_upcoming) {
        // A record rewritten elsewhere (a store reload) may still hold the
        // same fields: compared once, then shared.
        if (!kept->series.isSharedWith(series) && kept->series == series)
            kept->series = series;
        if (kept->series.isSharedWith(series)) {
            date(record, series);
            kept->shown = true;
            kept->day = m_day;
            return record;
        }
    }
    if (record && !kept->shown)
        forget(record);
    record = make(series);
    m_current.insert(id, record);
    m_records.insert(record, Kept{id, series, m_upcoming, true, m_day});
    return record;
}

void KeptOccurrences::endDay(int activeSeries)
{
    if (m_current.size() <= 2 * activeSeries)
        return;
    QVector<QVariantMap *> unasked;
    for (QVariantMap *record : qAsConst(m_current)) {
        const Kept &kept = m_records[record];
        if (!kept.shown && kept.day != m_day)
            unasked.append(record);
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
    if (m_current.value(kept->id) != record)
        forget(record);
}

void KeptOccurrences::forget(QVariantMap *record)
{
    const auto kept = m_records.find(record);
    if (kept == m_records.end())
        return;
    const auto current = m_current.find(kept->id);
    if (current != m_current.end() && current.value() == record)
        m_current.erase(current);
    m_records.erase(kept);
    delete record;
}
