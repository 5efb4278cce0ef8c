#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

// Turns plain text (memos, names) into rich text: escapes it for HTML and makes
// web and e-mail addresses clickable. Only http, https and mailto links are
// made: other schemes (ftp, file) stay plain text.
class UrlHelper : public QObject
{
    Q_OBJECT

public:
    explicit UrlHelper(QObject *parent = nullptr);

    // Replaces the matches of regex in text, at their places, by replacement
    // with every %1 filled by the match. A match is skipped when it lies inside
    // a link made before, or when the character before it is one of
    // excludedBefore and the one after it one of excludedAfter.
    static QString replaceUsingRegexp(const QString &text, const QRegularExpression &regex, const QString &replacement,
                                      const QStringList &excludedBefore = {}, const QStringList &excludedAfter = {});

    // Opens a web address in the desktop's browser; an address of any other
    // scheme is refused. The address itself is never logged: a sign-in
    // address carries the request's parameters.
    Q_INVOKABLE static bool openInBrowser(const QUrl &url);

public Q_SLOTS:
    QString convertToHtmlUrls(const QString &text) const;
};
