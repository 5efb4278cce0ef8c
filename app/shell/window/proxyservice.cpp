/*
 * Answers a proxy's credentials request from the stored settings for up to storedAnswerLimit
 * requests per proxy name. After that it resets the count, drops the stored entry and asks through
 * the prompt, which is the GUI manager's proxy dialog unless replaced.
 */
#include "proxyservice.h"

#include "guimanager.h"
#include "logger.h"
#include "settings.h"

ProxyService::ProxyService(QObject *parent, Settings *settings)
    : JsonRpcService(parent), m_settings(settings),
      m_prompt([](const QString &proxyName) { return GuiManager::instance()->showProxyDialog(proxyName); })
{
}

ProxyService::~ProxyService() = default;

void ProxyService::setSettings(Settings *settings)
{
    m_settings = settings;
}

void ProxyService::setCredentialsPrompt(const CredentialsPrompt &prompt)
{
    m_prompt = prompt;
}

QJsonObject ProxyService::getAccountInfo(const QString &proxyName)
{
    const QJsonObject stored = m_settings->proxyCredentials(proxyName);
    if (stored.isEmpty())
        return m_prompt(proxyName);

    // operator[] starts a new name at zero. With a limit of 3, requests one to three return the
    // stored object, and the fourth resets the count to 0 and prompts.
    int &answered = m_storedAnswers[proxyName];
    if (answered < storedAnswerLimit) {
        ++answered;
        return stored;
    }
    answered = 0;
    QLOG_INFO() << "The proxy keeps asking for credentials; asking the user again for" << proxyName;
    if (!m_settings->removeProxyCredentials(proxyName)) {
        QLOG_WARN() << "Unable to remove the stored proxy credentials for" << proxyName;
    }
    return m_prompt(proxyName);
}
