#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// What the self-test's article document reports as its load ends: the
// address it opened and how the load went ("shown", "refused", "failed: ...").
// The document calls finish(); the self-test waits until it did.
class ArticleCheck : public QObject
{
    Q_OBJECT

public:
    explicit ArticleCheck(QObject *parent = nullptr);

    Q_INVOKABLE void finish(const QUrl &address, const QString &outcome);

    bool isFinished() const;
    QUrl address() const;
    QString outcome() const;

private:
    QUrl m_address;
    QString m_outcome;
};
