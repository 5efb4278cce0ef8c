#pragma once

#include "objectrecord.h"
#include "recordfield.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QVariantMap>

#include <functional>

// The state of a ListModel, extended by the private classes of its subclasses.
//
// The rows point to records of the data store, which the model never changes
// or frees. A repeat occurrence (a record made with REPEATED) belongs to the
// list that received it: it is let go (dropOwned) when its row is dropped
// and, for those still shown, freed when this object is destroyed, so
// subclasses free none of them.
class ListModelPrivate
{
public:
    using FetchFunction = std::function<QList<QVariantMap *>()>;

    explicit ListModelPrivate(FetchFunction fetch) : getItems(std::move(fetch)) {}
    virtual ~ListModelPrivate() { qDeleteAll(ownedRecords); }

    ListModelPrivate(const ListModelPrivate &) = delete;
    ListModelPrivate &operator=(const ListModelPrivate &) = delete;

    // A repeat occurrence whose row was dropped: freed, unless a subclass
    // keeps it for later.
    virtual void dropOwned(QVariantMap *record) { delete record; }
    // Whether a fetched record is a repeat occurrence (which the list owns);
    // a subclass that made its occurrences may tell without reading the record.
    virtual bool isOccurrence(QVariantMap *record) const { return RecordField::find(*record, RecordKey::Repeated); }

    FetchFunction getItems;
    QList<QVariantMap *> items;
    // What the fetch returned last, whose records the rows hold, each once:
    // a fetch that returns the same records in the same order keeps every row.
    QList<QVariantMap *> fetchedLast;
    // Rows that are repeat occurrences, noted when they entered the list: a
    // dropped row's record is never read again to find out.
    QSet<QVariantMap *> ownedRecords;
    // update() runs; a call arriving meanwhile (a store signal emitted while
    // the fetch writes) is deferred until it has finished.
    bool updating = false;
    bool updatePending = false;
    // The "now" and language the rows' dates were last announced for.
    QDateTime datesNow;
    QLocale datesLocale;
};
