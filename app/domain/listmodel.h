#pragma once

#include "databasehandler.h"
#include "rowdates.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class ListModelPrivate;

// The flat model behind every list screen: rows are the records a fetch
// function returns. update() calls it again and brings the rows in line by
// pointer identity, so unchanged rows keep their delegates. The rows stand in
// no particular order; a sort model on top decides what is shown.
class ListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        listItemRole = Qt::UserRole + 1, // 257: a copy of the record
        stateRole,                       // 258: STATE as int
        dailyPlanRole,                   // 259: daily plan group (daily plan lists)
        parentProjectRole,               // 260: PARENT (lists of tasks without context)
        dueStateRole,                    // 261: RowDates::DueState of DUE
        startTextRole,                   // 262: START as the rows write it
        dueTextRole,                     // 263: DUE as the rows write it ("None" when unset)
        // 265 (264 is a subclass's): the day of the daily plan the row is on,
        // as local midnight; nothing outside a daily plan
        planDayRole = Qt::UserRole + 9,
        kindRole // 266: "task", "project", "folder" or "context" (Records::kind)
    };
    Q_ENUM(Roles)

    using FetchFunction = std::function<QList<QVariantMap *>()>;

    // The rows follow the store's reloads; fetch reads the same store. The
    // rows' dates are written as dates says.
    explicit ListModel(const FetchFunction &fetch, QObject *parent = nullptr,
                       DatabaseHandler *store = DatabaseHandler::instance(), RowDates *dates = RowDates::instance());
    ~ListModel() override;

    // Without asking the counts through the virtual calls, as a sort asks
    // for each pair of rows it compares.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The record of a row (what listItemRole copies), or null for an invalid
    // or out-of-range index or one of another model.
    QVariantMap *recordAt(const QModelIndex &index) const;
    // The record of every row, in row order.
    const QList<QVariantMap *> &records() const;

    // Puts the rows in another order: order names each row as it stands
    // now, in its new place. Announced as a change of layout. False, with
    // nothing changed, unless it names every row once.
    bool arrangeRows(const std::vector<int> &order);

    Q_INVOKABLE void update();
    Q_INVOKABLE void requestDeletion();
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void updated();

protected:
    // For subclasses with a private class of their own; takes ownership.
    ListModel(ListModelPrivate &dd, QObject *parent, DatabaseHandler *store, RowDates *dates = RowDates::instance());

    ListModelPrivate *listModelPrivate() const { return d.get(); }
    DatabaseHandler *store() const { return m_store; }

private:
    void connectToStore();
    // The date roles of the rows they may have changed for, after the
    // language or "now" changed.
    void announceDates();
    void runUpdate();
    // Brings the rows in line with the fetched records: drops the rows of
    // records no longer fetched and appends the new ones; gives how many
    // rows were kept (those above the new ones).
    int takeFetched(const QList<QVariantMap *> &fetched);
    // Fills the empty list with the fetched records; false, leaving it empty,
    // when a record comes twice.
    bool fillEmpty(const QList<QVariantMap *> &fetched);

    std::unique_ptr<ListModelPrivate> d;
    DatabaseHandler *m_store;
    RowDates *m_dates;
};
