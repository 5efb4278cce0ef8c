#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QQuickItem;

// The tip that shows a row's whole name where the row cuts it short: made
// by the window's popup helper (its showToolTip), starting a little left of
// the name, below the row or above it where it would pass the popup layer's
// bottom. It only shows: the pointer stays on the row. It goes with close()
// or with the object.
class RowToolTip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QQuickItem *nameItem READ nameItem WRITE setNameItem NOTIFY nameItemChanged)

public:
    explicit RowToolTip(QObject *parent = nullptr);
    ~RowToolTip() override;

    QQuickItem *row() const;
    void setRow(QQuickItem *row);
    QQuickItem *nameItem() const;
    void setNameItem(QQuickItem *nameItem);

    // Shows text, its line breaks as blanks, through popups (the window's
    // popup helper), in place of a tip shown before.
    Q_INVOKABLE void open(QObject *popups, const QString &text);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void rowChanged();
    void nameItemChanged();

private:
    QPointer<QQuickItem> m_row;
    QPointer<QQuickItem> m_nameItem;
    QPointer<QQuickItem> m_popup;
};
