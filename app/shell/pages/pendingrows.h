#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

// A list view makes the rows of its cache between frames, one at a time, and
// waits for the row it asked for by that row's place in the model. Rows that
// go before it is made (or a model reset) leave the view waiting by a place
// that may no longer be there: it later cancels the row by that place, out
// of the model's range, or cancels another row that came to stand there.
// Before a model's rows go, the rows still being made are finished, so that
// no view waits for one.
class PendingRows : public QObject
{
    Q_OBJECT
    // The model whose rows a view shows, as the view takes it: only an item
    // model's rows go one by one (a count or a list of values is replaced whole).
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit PendingRows(QObject *parent = nullptr);

    QVariant model() const;
    void setModel(const QVariant &model);

Q_SIGNALS:
    void modelChanged();

private:
    void finish();

    QPointer<QAbstractItemModel> m_model;
    QMetaObject::Connection m_removal;
    QMetaObject::Connection m_reset;
};
