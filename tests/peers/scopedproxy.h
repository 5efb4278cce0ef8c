#pragma once

#include <QUrl>

// Sends the process's HTTP and HTTPS requests through proxy while it lives,
// with no host exempt. The exemptions stay cleared afterwards.
class ScopedProxy
{
public:
    explicit ScopedProxy(const QUrl &proxy);
    ~ScopedProxy();

    ScopedProxy(const ScopedProxy &) = delete;
    ScopedProxy &operator=(const ScopedProxy &) = delete;
};
