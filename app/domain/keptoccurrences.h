#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

// The repeat occurrences one list shows, kept from day to day: one record per
// series for the days up to today and one for those after (which carry other
// dates), whose dates are written anew for each day it is asked for, made
// anew once its series' record has changed. A copy of a series' record costs
// far more than writing an occurrence's two dates. Owns every record it made:
// the list hands a record back when its row goes, and what is left is freed
// with it.
class KeptOccurrences
{
public:
    KeptOccurrences() = default;
    ~KeptOccurrences();
    KeptOccurrences(const KeptOccurrences &) = delete;
    KeptOccurrences &operator=(const KeptOccurrences &) = delete;

    // Asking for a day's occurrences starts with this; `upcoming` tells
    // whether the day lies after today (its occurrences carry other dates).
    void startDay(bool upcoming);
    // The record kept for the series (its ID and record) on the days like the
    // one started, to be dated for it; null when none is kept or the series
    // has changed since. Shown until handed back.
    QVariantMap *find(const QString &id, const QVariantMap &series);
    // Keeps the series' new occurrence record (dated for the day started)
    // in place of the one kept; answers it. Shown until handed back.
    QVariantMap *keep(const QString &id, const QVariantMap &series, QVariantMap *record);
    // Done asking for the day, with this many series active: once more
    // records are kept than twice the two each series may have, those not
    // asked for today and not shown are let go (gone series leave so).
    void endDay(int activeSeries);
    // A record no row shows any more. One not made here is freed at once.
    void release(QVariantMap *record);
    // Whether the record is one made here.
    bool holds(QVariantMap *record) const;

private:
    struct Kept
    {
        QString id;
        // The series' record it was made from, shared: an unchanged series
        // still shares it.
        QVariantMap series;
        bool upcoming = false;
        bool shown = false;
        int day = 0;
    };

    QHash<QString, QVariantMap *> &current(bool upcoming) { return m_current[upcoming ? 1 : 0]; }
    void forget(QVariantMap *record);

    QHash<QVariantMap *, Kept> m_records;
    // The record each series' occurrences are given in now: on the days up
    // to today, and on those after.
    QHash<QString, QVariantMap *> m_current[2];
    bool m_upcoming = false;
    int m_day = 0;
};
