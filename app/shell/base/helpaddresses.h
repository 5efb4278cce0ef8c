#pragma once

#include "analyticsmanager.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The addresses the Help menu and the rate window open, all under the product
// web site's address (a setting): the site itself, the blog, the
// social-network, mailing-list and rating pages (the site forwards them per
// language) and the support mail box.
class HelpAddresses : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString website READ website WRITE setWebsite NOTIFY changed)
    // Russian pages, and the Russian-only Help items, for a Russian system.
    Q_PROPERTY(bool russian READ russian WRITE setRussian NOTIFY changed)
    // Told each address opened.
    Q_PROPERTY(AnalyticsManager *analytics MEMBER m_analytics NOTIFY changed)

public:
    explicit HelpAddresses(QObject *parent = nullptr);

    QString website() const;
    void setWebsite(const QString &website);
    bool russian() const;
    void setRussian(bool russian);

    Q_INVOKABLE QString site() const;
    Q_INVOKABLE QString blog() const;
    Q_INVOKABLE QString vk() const;
    Q_INVOKABLE QString facebook() const;
    Q_INVOKABLE QString twitter() const;
    Q_INVOKABLE QString news() const;
    Q_INVOKABLE QString rate() const;
    // A "mailto:" address at the site's host name with the subject encoded.
    Q_INVOKABLE QString supportMail(const QString &subject) const;
    // Opens one of these addresses with the desktop's opener and counts the
    // usage event of the item that asked.
    Q_INVOKABLE void open(const QString &address, const QString &category, const QString &action) const;

Q_SIGNALS:
    void changed();

private:
    QString under(const QString &path) const;
    QString language() const;

    QString m_website;
    bool m_russian;
    QPointer<AnalyticsManager> m_analytics;
};
