/*
 * Builds the Help menu's web and mail addresses from the website setting and a language flag. The
 * flag starts from the system locale and can be set later. Every page address goes through under,
 * which trims the website's trailing slashes so the path's leading slash is the only one. open
 * reports an analytics event, when a manager is set, before handing the address to the desktop.
 */
#include "helpaddresses.h"

#include <QDesktopServices>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

// The flag starts true only when the locale name is exactly ru_RU.
HelpAddresses::HelpAddresses(QObject *parent) : QObject(parent), m_russian(QLocale().name() == QLatin1String("ru_RU"))
{
}

QString HelpAddresses::website() const
{
    return m_website;
}

void HelpAddresses::setWebsite(const QString &website)
{
    if (website == m_website)
        return;
    m_website = website;
    Q_EMIT changed();
}

bool HelpAddresses::russian() const
{
    return m_russian;
}

void HelpAddresses::setRussian(bool russian)
{
    if (russian == m_russian)
        return;
    m_russian = russian;
    Q_EMIT changed();
}

QString HelpAddresses::language() const
{
    // Gives the path's language folder for the site, social-network, mailing-list and rating
    // pages.
    return m_russian ? QStringLiteral("rus") : QStringLiteral("en");
}

QString HelpAddresses::under(const QString &path) const
{
    QString base = m_website;
    // A website ending in "/" or "//" loses all of its trailing slashes.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

QString HelpAddresses::site() const
{
    // The Russian address ends at its language folder, while the English one adds a page after it.
    return under(QStringLiteral("/%1/%2?utm_source=app&utm_medium=linux&utm_campaign=site_zr_from_linux_app_menu")
                     .arg(language(), m_russian ? QString() : QStringLiteral("linux.html")));
}

QString HelpAddresses::blog() const
{
    return under(QStringLiteral("/blog/?utm_source=zr-app&utm_medium=linux"));
}

QString HelpAddresses::vk() const
{
    return under(QStringLiteral("/rus/vk"));
}

QString HelpAddresses::facebook() const
{
    return under(QStringLiteral("/%1/facebook").arg(language()));
}

QString HelpAddresses::twitter() const
{
    return under(QStringLiteral("/%1/twitter").arg(language()));
}

QString HelpAddresses::news() const
{
    return under(QStringLiteral("/%1/subscribe").arg(language()));
}

QString HelpAddresses::rate() const
{
    return under(QStringLiteral("/%1/rate").arg(language()));
}

QString HelpAddresses::supportMail(const QString &subject) const
{
    QString host = m_website;
    host.remove(QRegularExpression(QStringLiteral("^[a-z]+://"), QRegularExpression::CaseInsensitiveOption));
    // Cuts from the first slash or colon, dropping any port and path, so only the host name is
    // left.
    host.remove(QRegularExpression(QStringLiteral("[/:].*$")));
    // Encoded as a URI component: only these marks stay as they are.
    const QByteArray encoded = QUrl::toPercentEncoding(subject, "!*'()");
    return QStringLiteral("mailto:support@") + host + QStringLiteral("?subject=") + QString::fromLatin1(encoded);
}

void HelpAddresses::open(const QString &address, const QString &category, const QString &action) const
{
    // Without an analytics manager, the address is still opened.
    if (m_analytics)
        m_analytics->sendEvent(category, action);
    QDesktopServices::openUrl(QUrl(address));
}
