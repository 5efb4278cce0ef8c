/*
 * Turns plain text into HTML with clickable web and e-mail addresses, and opens web addresses in
 * the desktop browser. convertToHtmlUrls escapes the text and turns line breaks into "<br>". It
 * then runs two passes of replaceUsingRegexp, first for web addresses and then for e-mail
 * addresses. Each pass first finds the anchors already in the text with anchorSpans and skips any
 * match that overlaps one, so the e-mail pass leaves the links made by the web pass alone.
 */
#include "urlhelper.h"

#include "logger.h"

#include <QDesktopServices>
#include <QVector>

#include <utility>

namespace {

// The spans of the anchor elements already in an HTML text.
QVector<std::pair<int, int>> anchorSpans(const QString &html)
{
    // Each span is half-open [start, end); in "x <a href=y>z</a>" it is [2, 17), with the end just
    // past "</a>".
    QVector<std::pair<int, int>> spans;
    int from = 0;
    while (true) {
        const int start = html.indexOf(QLatin1String("<a "), from);
        if (start < 0)
            break;
        const int close = html.indexOf(QLatin1String("</a>"), start);
        // An unclosed anchor protects everything up to the end of the text.
        const int end = close < 0 ? html.size() : close + 4;
        spans.append({start, end});
        from = end;
    }
    return spans;
}

bool insideSpan(const QVector<std::pair<int, int>> &spans, int start, int end)
{
    for (const auto &span : spans) {
        // This is an overlap test, not a containment test: a match over [10, 20) is caught by a
        // span [15, 30).
        if (start < span.second && end > span.first)
            return true;
    }
    return false;
}

} // namespace

UrlHelper::UrlHelper(QObject *parent) : QObject(parent)
{
}

QString UrlHelper::replaceUsingRegexp(const QString &text, const QRegularExpression &regex, const QString &replacement,
                                      const QStringList &excludedBefore, const QStringList &excludedAfter)
{
    // Spans are taken from the text as given, so in a later pass the anchors written by an earlier
    // pass count as protected.
    const QVector<std::pair<int, int>> protectedSpans = anchorSpans(text);
    QString result;
    // Index up to which text has already been copied into result; the unmatched text between
    // matches is copied from here.
    int copied = 0;
    QRegularExpressionMatchIterator matches = regex.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = match.capturedStart();
        const int end = match.capturedEnd();
        if (insideSpan(protectedSpans, start, end))
            continue;
        // The exclusion applies only when excludedAfter is non-empty and the match has a character
        // on both sides. Each neighbour is compared as a one-character string.
        if (!excludedAfter.isEmpty() && end < text.size() && start > 0 && excludedBefore.contains(text.at(start - 1))
            && excludedAfter.contains(text.at(end)))
            continue;
        result += text.midRef(copied, start - copied);
        // The copy keeps the caller's replacement intact for the next match.
        result += QString(replacement).replace(QLatin1String("%1"), match.captured());
        copied = end;
    }
    // Whatever follows the last replaced match is copied unchanged.
    result += text.midRef(copied);
    return result;
}

bool UrlHelper::openInBrowser(const QUrl &url)
{
    // The scheme is lower-cased, so "HTTPS" is accepted as well.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        QLOG_WARN() << "Not opening an address with the scheme" << scheme;
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        QLOG_WARN() << "Unable to open an address in the browser";
        return false;
    }
    return true;
}

QString UrlHelper::convertToHtmlUrls(const QString &text) const
{
    static const QRegularExpression webAddress(
        QStringLiteral("(http|https)\\://[a-zA-Z0-9\\-\\.]+\\.[a-zA-Z]{2,4}([^\\s<]*)?"));
    static const QRegularExpression emailAddress(QStringLiteral("\\w+([-+.']\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*"));

    // Quotes are escaped too (toHtmlEscaped does): an address may hold one,
    // and it must not end the href attribute it is put in.
    QString html = text.toHtmlEscaped();
    // The web pattern stops at whitespace and '<', so an address at the end of a line ends before
    // the "<br>".
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));

    html = replaceUsingRegexp(html, webAddress, QStringLiteral("<a href=\"%1\">%1</a>"));
    // An e-mail match preceded by '=' and followed by '&' is left plain, and after escaping every
    // '&' in the text begins an entity such as "&amp;".
    html = replaceUsingRegexp(html, emailAddress, QStringLiteral("<a href=\"mailto:%1\">%1</a>"), {QStringLiteral("=")},
                              {QStringLiteral("&")});
    return html;
}
