#pragma once

#include "jsonrpcservice.h"
#include "settings.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>

// "proxy": answers the sync engine's requests for a proxy's credentials.
// Stored credentials are answered three times in a row for one proxy name;
// the fourth request forgets them and asks the user, since a proxy that keeps
// asking has evidently refused them.
class ProxyService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "proxy")

public:
    // Asks the user for a proxy's credentials: {"username", "password"}, or an
    // empty object when the user gave none.
    using CredentialsPrompt = std::function<QJsonObject(const QString &proxyName)>;

    static constexpr int storedAnswerLimit = 3;

    // The GUI manager's proxy dialog asks unless replaced.
    explicit ProxyService(QObject *parent = nullptr, Settings *settings = Settings::instance());
    ~ProxyService() override;

    void setSettings(Settings *settings);
    void setCredentialsPrompt(const CredentialsPrompt &prompt);

public Q_SLOTS:
    // proxyName is the proxy's host and port joined by a colon.
    QJsonObject getAccountInfo(const QString &proxyName);

private:
    Settings *m_settings;
    CredentialsPrompt m_prompt;
    QHash<QString, int> m_storedAnswers;
};
