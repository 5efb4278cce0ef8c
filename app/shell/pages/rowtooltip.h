#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QQuickItem;

// The tip that shows a row's whole name where the row cuts it short: the
// document makes it (through the window's popup helper) and hands it over;
// its box starts a little left of the name, below the row or above it where
// it would pass the popup layer's bottom. It only shows: the pointer stays
// on the row. It goes with close(), with the next tip or with the object.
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

    // The text as the tip shows it: its line breaks as blanks.
    Q_INVOKABLE static QString oneLine(const QString &text);
    // Takes the tip popup made for the row (box: the part that holds the
    // text), in place of a tip shown before, and places its box.
    Q_INVOKABLE void show(QQuickItem *popup, QQuickItem *box);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void rowChanged();
    void nameItemChanged();

private:
    QPointer<QQuickItem> m_row;
    QPointer<QQuickItem> m_nameItem;
    QPointer<QQuickItem> m_popup;
};
