/*
 * Static helpers that tell record kinds apart by the keys a record carries, and turn names and
 * typed text into the forms the screens show and store. None of them keeps state. Each works on
 * its own copy of the QVariant it is given, so the caller's record is never changed.
 */
#include "records.h"

#include "objectrecord.h"

#include <QRegularExpression>
#include <QStringList>

Records::Records(QObject *parent) : QObject(parent)
{
}

QString Records::kind(const QVariant &record)
{
    const QVariantMap fields = record.toMap();
    // PERIOD is tested first, so a map that has both PERIOD and FOLDER counts as a task.
    if (fields.contains(RecordKey::Period))
        return QStringLiteral("task");
    if (fields.contains(RecordKey::Folder))
        return fields.value(RecordKey::Folder).toBool() ? QStringLiteral("folder") : QStringLiteral("project");
    return QStringLiteral("context");
}

bool Records::isFolder(const QVariant &record)
{
    return kind(record) == QLatin1String("folder");
}

bool Records::isNoContext(const QVariant &record)
{
    const QVariantMap fields = record.toMap();
    return fields.contains(RecordKey::Enabled) && !fields.value(RecordKey::Enabled).toBool();
}

QString Records::shownName(const QVariant &name)
{
    const QString text = name.isNull() ? QString() : name.toString();
    // A 1001-character name becomes its first 1000 characters plus one ellipsis character.
    return text.length() > ShownNameLength ? text.left(ShownNameLength) + QChar(0x2026) : text;
}

QString Records::typedText(const QVariant &text)
{
    const QString typed = text.isNull() ? QString() : text.toString();
    QString kept;
    kept.reserve(typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c == QLatin1Char('\r')) {
            // For "a\r\nb" the CR is skipped and the LF after it is kept, giving "a\nb".
            if (i + 1 < typed.size() && typed.at(i + 1) == QLatin1Char('\n'))
                continue;
            kept.append(QLatin1Char('\n'));
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.category() != QChar::Other_Control) {
            kept.append(c);
        }
    }
    return kept;
}

QString Records::chainText(const QVariant &names)
{
    const QVariantList list = names.toList();
    if (list.isEmpty())
        return tr("No context");
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    QStringList parts;
    for (const QVariant &name : list)
        parts.append(shownName(name).replace(lineBreaks, QStringLiteral(" ")));
    return parts.join(QStringLiteral(" > "));
}

QVariantMap Records::copy(const QVariant &record)
{
    return record.toMap();
}

QVariantMap Records::overlaid(const QVariant &record, const QVariant &change)
{
    QVariantMap result = record.toMap();
    const QVariantMap fields = change.toMap();
    // A key found in both maps takes the change's value, even when that value is null.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}
