#pragma once

#include "formfields.h"
#include "httpfixture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUrlQuery>

// An OAuth 2.0 authorization server and a calendar API on one local HTTP
// server. The token endpoint checks what a real one checks: the code it
// issued, the redirect address and the PKCE verifier of the authorization
// request, the client's credentials, the refresh token it holds. The calendar
// API answers 401 to any access token but the last one issued.
class FakeWebCalendar
{
public:
    FakeWebCalendar(const QString &clientId, const QString &clientSecret)
        : m_clientId(clientId), m_clientSecret(clientSecret)
    {
        m_server.setHandler([this](const HttpFixture::Request &request) { return answer(request); });
    }

    bool listen() { return m_server.listen(); }
    HttpFixture &server() { return m_server; }
    QString address() const { return m_server.url(QString()).toString(QUrl::StripTrailingSlash); }

    // What the sign-in page does once the user has agreed: the code for the
    // authorization request (a URL the program opened), kept for the token request.
    QString issueCode(const QUrl &authorizationUrl)
    {
        m_authorization = QUrlQuery(authorizationUrl);
        m_code = QStringLiteral("4/0Ab+c%1/d=e&f").arg(++m_issued);
        m_secrets.append(m_code);
        return m_code;
    }
    QUrlQuery authorization() const { return m_authorization; }

    // The calendar API, answering requests below the token endpoint's checks;
    // it sees only requests with the valid access token.
    std::function<HttpFixture::Response(const HttpFixture::Request &)> api;

    // What the token endpoint does next: rotate the refresh token on a
    // refresh, or answer with the given response instead.
    bool rotateRefreshToken = false;
    QList<HttpFixture::Response> tokenAnswers;

    QString refreshToken() const { return m_refreshToken; }
    QString accessToken() const { return m_accessToken; }
    // Every token and code it issued: none of them may be written anywhere.
    QStringList secrets() const { return m_secrets; }
    QList<FormItems> tokenRequests() const { return m_tokenRequests; }
    QList<HttpFixture::Request> apiRequests() const { return m_apiRequests; }
    void clearApiRequests() { m_apiRequests.clear(); }

    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
    static HttpFixture::Response jsonAnswer(const QJsonObject &object, int status = 200)
    {
        HttpFixture::Response response = HttpFixture::Response::ok(json(object), "application/json");
        response.status = status;
        return response;
    }

private:
    static HttpFixture::Response tokenError(const QString &error, int status = 400)
    {
        return jsonAnswer({{QStringLiteral("error"), error}}, status);
    }

    QString newSecret(const QString &kind)
    {
        const QString secret = QStringLiteral("%1-%2+/=%3").arg(kind).arg(++m_issued).arg(QLatin1String("x&y"));
        m_secrets.append(secret);
        return secret;
    }

    HttpFixture::Response answer(const HttpFixture::Request &request)
    {
        const QString path = request.url().path();
        // Each service's token endpoint ends so.
        if (path.endsWith(QLatin1String("/token")))
            return token(request);
        m_apiRequests.append(request);
        if (request.header("Authorization") != "Bearer " + m_accessToken.toLatin1() || m_accessToken.isEmpty())
            return jsonAnswer({{QStringLiteral("error"), QStringLiteral("invalid_token")}}, 401);
        return api ? api(request) : HttpFixture::Response::withStatus(404);
    }

    HttpFixture::Response token(const HttpFixture::Request &request)
    {
        const FormItems form = FormFields::decode(request.body);
        m_tokenRequests.append(form);
        if (!tokenAnswers.isEmpty())
            return tokenAnswers.takeFirst();
        if (FormFields::value(form, QStringLiteral("client_id")) != m_clientId
            || FormFields::value(form, QStringLiteral("client_secret")) != m_clientSecret)
            return tokenError(QStringLiteral("invalid_client"), 401);

        const QString grantType = FormFields::value(form, QStringLiteral("grant_type"));
        QJsonObject tokens;
        if (grantType == QLatin1String("authorization_code")) {
            const QByteArray verifier = FormFields::value(form, QStringLiteral("code_verifier")).toLatin1();
            const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                             .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            if (m_code.isEmpty() || FormFields::value(form, QStringLiteral("code")) != m_code
                || FormFields::value(form, QStringLiteral("redirect_uri"))
                    != m_authorization.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                || m_authorization.queryItemValue(QStringLiteral("code_challenge_method")) != QLatin1String("S256")
                || verifier.isEmpty()
                || QString::fromLatin1(challenge) != m_authorization.queryItemValue(QStringLiteral("code_challenge")))
                return tokenError(QStringLiteral("invalid_grant"));
            m_code.clear();
            m_refreshToken = newSecret(QStringLiteral("refresh"));
            tokens.insert(QStringLiteral("refresh_token"), m_refreshToken);
        } else if (grantType == QLatin1String("refresh_token")) {
            if (m_refreshToken.isEmpty() || FormFields::value(form, QStringLiteral("refresh_token")) != m_refreshToken)
                return tokenError(QStringLiteral("invalid_grant"));
            if (rotateRefreshToken) {
                m_refreshToken = newSecret(QStringLiteral("refresh"));
                tokens.insert(QStringLiteral("refresh_token"), m_refreshToken);
            }
        } else {
            return tokenError(QStringLiteral("unsupported_grant_type"));
        }
        m_accessToken = newSecret(QStringLiteral("access"));
        tokens.insert(QStringLiteral("access_token"), m_accessToken);
        tokens.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
        tokens.insert(QStringLiteral("expires_in"), 3599);
        return jsonAnswer(tokens);
    }

public:
    // Gives the fake a linked account without a sign-in: the refresh token the program holds.
    QString linkAccount()
    {
        m_refreshToken = newSecret(QStringLiteral("refresh"));
        return m_refreshToken;
    }
    // The access token runs out early; the refresh token still holds.
    void expireAccessToken() { m_accessToken = newSecret(QStringLiteral("access")); }
    // The service withdraws the grant.
    void revokeGrant()
    {
        m_refreshToken.clear();
        m_accessToken.clear();
    }

private:
    HttpFixture m_server;
    QString m_clientId;
    QString m_clientSecret;
    QUrlQuery m_authorization;
    QString m_code;
    QString m_refreshToken;
    QString m_accessToken;
    QStringList m_secrets;
    QList<FormItems> m_tokenRequests;
    QList<HttpFixture::Request> m_apiRequests;
    int m_issued = 0;
};
