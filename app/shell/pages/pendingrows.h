#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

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
    // The model whose rows a view shows.
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit PendingRows(QObject *parent = nullptr);

    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

Q_SIGNALS:
    void modelChanged();

private:
    void finish();

    QPointer<QAbstractItemModel> m_model;
    QMetaObject::Connection m_removal;
    QMetaObject::Connection m_reset;
};
