/*
 * Decides what the article view does with an address: http and https addresses open outside, file
 * addresses load only when their resolved path lies strictly inside the articles folder, and
 * anything else is refused. The folder and the address both go through localPath. localPath
 * accepts only an empty or localhost host, percent-decodes strictly through decoded, and resolves
 * dot segments, so a climb out of the folder is caught before the prefix test.
 */
#include "articlelinks.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <cctype>

namespace {

// Percent-decodes strictly: a "%" not followed by two hex digits, or bytes
// that are no UTF-8, give no text (a null string).
QString decoded(const QString &text)
{
    QByteArray bytes;
    const QByteArray raw = text.toUtf8();
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != '%') {
            bytes.append(raw.at(i));
            continue;
        }
        // A percent sign needs two more bytes: "%4" at the end of the text is rejected here,
        // before anything past the end is read.
        if (i + 2 >= raw.size() || !isxdigit(uchar(raw.at(i + 1))) || !isxdigit(uchar(raw.at(i + 2))))
            return QString();
        // Example: "%20" becomes the byte 0x20, and i skips both hex digits.
        bytes.append(char(raw.mid(i + 1, 2).toInt(nullptr, 16)));
        i += 2;
    }
    QTextCodec::ConverterState state;
    const QString result = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars counts a sequence cut off at the end, such as a lone lead byte; that also
    // fails.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return QString();
    // A valid empty text comes back empty rather than null, so callers can tell it apart from a
    // failure.
    return result.isNull() ? QStringLiteral("") : result;
}

} // namespace

ArticleLinks::ArticleLinks(QObject *parent) : QObject(parent)
{
}

QString ArticleLinks::articlesFolder(const QString &resourcesUrl)
{
    // With no slash, lastIndexOf gives -1 and the result is empty, which linkAction then refuses.
    return resourcesUrl.left(resourcesUrl.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ArticleLinks::localPath(const QString &address)
{
    // The captured path stops before any query or fragment, so those parts are dropped.
    static const QRegularExpression fileAddress(QStringLiteral("^file://([^/]*)(/[^?#]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = fileAddress.match(address);
    if (!match.hasMatch())
        return QString();
    const QString host = match.captured(1);
    if (!host.isEmpty() && host.toLower() != QLatin1String("localhost"))
        return QString();
    const QString path = decoded(match.captured(2));
    if (path.isNull())
        return QString();
    QStringList parts;
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        // Example: "/a/b/../c" resolves to "/a/c", while "/../x" climbs above the root and gives
        // an empty result.
        if (segment == QLatin1String("..")) {
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
            continue;
        }
        parts.append(segment);
    }
    // A path made only of slashes and dots resolves to "/".
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

ArticleLinks::Action ArticleLinks::linkAction(const QString &url, const QString &resourcesUrl)
{
    static const QRegularExpression schemeExpression(QStringLiteral("^([a-z][a-z0-9+.\\-]*):"),
                                                     QRegularExpression::CaseInsensitiveOption);
    // A scheme is required, so relative addresses and text without a "name:" start are refused.
    const QString address = url.trimmed();
    const QRegularExpressionMatch scheme = schemeExpression.match(address);
    if (!scheme.hasMatch())
        return Refuse;
    const QString name = scheme.captured(1).toLower();
    if (name == QLatin1String("http") || name == QLatin1String("https"))
        return OpenOutside;
    if (name != QLatin1String("file"))
        return Refuse;
    const QString folder = localPath(articlesFolder(resourcesUrl));
    const QString path = localPath(address);
    if (folder.isEmpty() || path.isEmpty())
        return Refuse;
    // The trailing slash stops a sibling such as "/articlesX/a" from matching "/articles", and the
    // folder itself is never loaded; a folder of "/" already ends in a slash.
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) && path != folder ? Load : Refuse;
}
