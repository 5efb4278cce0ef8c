#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>

// The repeat occurrences one list shows, kept from day to day: one record per
// series, whose dates are written anew for each day it is asked for, made
// anew once its series' record has changed. A copy of a series' record costs
// far more than writing an occurrence's two dates. Owns every record it made:
// the list hands a record back when its row goes, and what is left is freed
// with it.
class KeptOccurrences
{
public:
    // Writes the occurrence's dates for a day into a record of the series.
    using Dating = std::function<void(QVariantMap *occurrence, const QVariantMap &series)>;
    // A new occurrence record of the series, dated.
    using Making = std::function<QVariantMap *(const QVariantMap &series)>;

    KeptOccurrences() = default;
    ~KeptOccurrences();
    KeptOccurrences(const KeptOccurrences &) = delete;
    KeptOccurrences &operator=(const KeptOccurrences &) = delete;

    // Asking for a day's occurrences starts with this; `upcoming` tells
    // whether the day lies after today (its occurrences carry other dates).
    void startDay(bool upcoming);
    // The occurrence of the series (its ID and record) on the day started:
    // the kept one dated, or a new one made and kept. Shown until handed back.
    QVariantMap *occurrence(const QString &id, const QVariantMap &series, const Dating &date, const Making &make);
    // Done asking for the day, with this many series active: the records of
    // series long not asked for are let go once they outnumber the series.
    void endDay(int activeSeries);
    // A record no row shows any more. One not made here is freed at once.
    void release(QVariantMap *record);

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

    void forget(QVariantMap *record);

    QHash<QVariantMap *, Kept> m_records;
    // The record each series' occurrences are given in now.
    QHash<QString, QVariantMap *> m_current;
    bool m_upcoming = false;
    int m_day = 0;
};
