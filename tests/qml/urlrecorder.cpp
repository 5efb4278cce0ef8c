/*
 * Registers itself for the http, https and mailto schemes, so QDesktopServices passes those URLs
 * to open(), which stores them; take() hands them out and empties the list.
 */
#include "urlrecorder.h"

#include <QDesktopServices>

namespace {

const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};

} // namespace

UrlRecorder::UrlRecorder(QObject *parent) : QObject(parent)
{
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

QStringList UrlRecorder::take()
{
    QStringList taken;
    taken.swap(m_opened);
    return taken;
}

void UrlRecorder::open(const QUrl &url)
{
    m_opened.append(url.toString());
}
