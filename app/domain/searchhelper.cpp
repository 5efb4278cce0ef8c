#include "searchhelper.h"

#include "settings.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRegularExpression>

namespace {

// One shown character of the rich text and the source span it comes from.
struct Glyph
{
    QChar shown;
    int begin;
    int end;
};

// Stands for an entity of unknown meaning: it never matches a typed text.
constexpr QChar UnknownEntity(0xFFFC);

QChar entityCharacter(const QString &name)
{
    static const QHash<QString, QChar> named{{QStringLiteral("amp"), QLatin1Char('&')},
                                             {QStringLiteral("lt"), QLatin1Char('<')},
                                             {QStringLiteral("gt"), QLatin1Char('>')},
                                             {QStringLiteral("quot"), QLatin1Char('"')},
                                             {QStringLiteral("apos"), QLatin1Char('\'')},
                                             {QStringLiteral("nbsp"), QChar(0x00A0)}};
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        // Only single UTF-16 units can line up with one typed character.
        return ok && code > 0 && code <= 0xFFFF ? QChar(static_cast<ushort>(code)) : UnknownEntity;
    }
    return named.value(name, UnknownEntity);
}

// The shown characters of a rich text. Tags are left out; an entity is one
// character spanning all its source characters.
QList<Glyph> shownCharacters(const QString &text, QList<int> *linkStarts)
{
    static const QRegularExpression tag(QStringLiteral("\\G<[A-Za-z/!?][^>]*(>|$)"));
    static const QRegularExpression entity(QStringLiteral("\\G&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    QList<Glyph> glyphs;
    int position = 0;
    while (position < text.size()) {
        const QChar c = text.at(position);
        if (c == QLatin1Char('<')) {
            const QRegularExpressionMatch match = tag.match(text, position);
            if (match.hasMatch()) {
                if (text.midRef(position, 7).compare(QLatin1String("<a href"), Qt::CaseInsensitive) == 0)
                    linkStarts->append(position);
                position += match.capturedLength();
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            const QRegularExpressionMatch match = entity.match(text, position);
            if (match.hasMatch()) {
                const int length = match.capturedLength();
                glyphs.append({entityCharacter(match.captured(1)), position, position + length});
                position += length;
                continue;
            }
        }
        glyphs.append({c, position, position + 1});
        ++position;
    }
    return glyphs;
}

QString highlightColorName(const Settings *settings)
{
    QColor color = settings->applicationColor();
    if (color == QColor(QStringLiteral("#424242")))
        color = QColor(QStringLiteral("#3F51B5"));
    return color.name();
}

} // namespace

SearchHelper::SearchHelper(QObject *parent, Settings *settings) : QObject(parent), m_settings(settings)
{
}

SearchHelper::~SearchHelper() = default;

QString SearchHelper::highlightSearchString(const QString &searchString, const QString &text) const
{
    if (searchString.isEmpty() || text.isEmpty())
        return text;

    QList<int> linkStarts;
    const QList<Glyph> glyphs = shownCharacters(text, &linkStarts);
    QString shown;
    shown.reserve(glyphs.size());
    for (const Glyph &glyph : glyphs)
        shown.append(glyph.shown);

    const QString pattern = QStringLiteral("<font color=\"%1\"><b>%2</b></font>").arg(highlightColorName(m_settings));
    QString result = text;
    const int length = searchString.size();
    // From the end, so that the source positions still to come stay valid.
    int from = shown.size() - length;
    while (from >= 0) {
        const int first = shown.lastIndexOf(searchString, from, Qt::CaseInsensitive);
        if (first < 0)
            break;
        const int last = first + length - 1;
        // A match running right up to a link's opening tag is left alone.
        if (!linkStarts.contains(glyphs.at(last).end)) {
            // Each run of the match between two tags is marked on its own, so
            // the marks never cross a tag.
            int runEnd = last;
            for (int i = last; i >= first; --i) {
                if (i == first || glyphs.at(i - 1).end != glyphs.at(i).begin) {
                    const int begin = glyphs.at(i).begin;
                    const int end = glyphs.at(runEnd).end;
                    result.replace(begin, end - begin, pattern.arg(text.mid(begin, end - begin)));
                    runEnd = i - 1;
                }
            }
        }
        from = first - length;
    }
    return result;
}
