#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>

class SortModel;

// The rows a list holds selected, kept as the IDs of their records: a row
// stays selected wherever the model sorts it, and no row item ever stands
// for a record here. Calls name rows by their place in the model at the
// moment of the call (a place outside the model, or a row without a record
// ID, is none); the IDs and records are looked up when asked for, in the
// model's order then. Records that leave the model leave the selection once
// the model's change is over (a store's reload takes every row out and puts
// them back), and a new model starts with none.
class ListSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SortModel *model READ model WRITE setModel NOTIFY modelChanged)
    // How many records are selected. Its signal tells of every change of
    // the selection: a row that reads it with contains() learns of each.
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit ListSelection(QObject *parent = nullptr);

    SortModel *model() const;
    void setModel(SortModel *model);
    int count() const;

    Q_INVOKABLE bool contains(const QString &id) const;
    // The record at row in or out of the selection.
    Q_INVOKABLE void setSelected(int row, bool selected);
    // The record at row selected alone.
    Q_INVOKABLE void selectOnly(int row);
    // The records from one row to the other, both included and in either
    // order, selected alone; rows past the list's ends stop there.
    Q_INVOKABLE void selectRange(int from, int to);
    // The record at row became the list's current one: another record than
    // the last current one is selected alone. When the list moved its
    // current row because the last current record left, what the user
    // selected besides stays selected.
    Q_INVOKABLE void setCurrent(int row);
    // Nothing selected, and no record current.
    Q_INVOKABLE void clear();
    // The IDs and the records selected, in the model's order.
    Q_INVOKABLE QStringList ids() const;
    Q_INVOKABLE QVariantList records() const;

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    void setIds(const QSet<QString> &ids);
    // The record ID at row, empty outside the model.
    QString idAt(int row) const;
    // The places in the model of the records of ids, in order.
    QList<int> rowsOf(const QSet<QString> &ids) const;
    // Of ids, those the model holds.
    QSet<QString> presentOf(const QSet<QString> &ids) const;
    void keepPresentSoon();
    void keepPresent();

    QPointer<SortModel> m_model;
    QSet<QString> m_ids;
    QString m_currentId;
    bool m_keepPending = false;
    QList<QMetaObject::Connection> m_connections;
};
