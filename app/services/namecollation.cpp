#include "namecollation.h"

#include <QCollator>
#include <QLocale>

namespace {

QCollator makeCollator(const QString &languageCode)
{
    QCollator collator(QLocale(languageCode == QLatin1String("ru") ? QLocale::Russian : QLocale::English));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(true);
    // QCollator prepares itself on its first comparison; done here, the
    // comparisons that follow only read it and may run on any thread.
    collator.compare(QStringLiteral("a"), QStringLiteral("b"));
    return collator;
}

QCollator &collator()
{
    static QCollator shared = makeCollator(QStringLiteral("en"));
    return shared;
}

quint64 languageRevision = 0;

} // namespace

void NameCollation::setLanguage(const QString &languageCode)
{
    collator() = makeCollator(languageCode);
    ++languageRevision;
}

int NameCollation::compare(const QString &left, const QString &right)
{
    const int order = collator().compare(left, right);
    return order != 0 ? order : left.compare(right);
}

QCollatorSortKey NameCollation::sortKey(const QString &name)
{
    return collator().sortKey(name);
}

quint64 NameCollation::revision()
{
    return languageRevision;
}
