/*
 * Sets both proxy variables to the URL and clears the no-proxy lists; the destructor unsets the
 * proxy variables.
 */
#include "scopedproxy.h"

#include <QtGlobal>

ScopedProxy::ScopedProxy(const QUrl &proxy)
{
    const QByteArray address = proxy.toString().toUtf8();
    qputenv("http_proxy", address);
    qputenv("https_proxy", address);
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
}

ScopedProxy::~ScopedProxy()
{
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
}
