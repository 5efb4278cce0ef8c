#include "sectionmarker.h"

#include "section.h"

#include <QJSValue>

namespace {

// The entry's text when it is a text; a record or a day is none.
QString textOf(const QVariant &entry)
{
    const QVariant plain = entry.userType() == qMetaTypeId<QJSValue>() ? entry.value<QJSValue>().toVariant() : entry;
    return plain.userType() == QMetaType::QString ? plain.toString() : QString();
}

// The position of the "_" that ends a known code, -1 when the entry has none.
int codeEnd(const QString &text, Section::Index *section)
{
    const int end = text.indexOf(QLatin1Char('_'));
    Section::Index found = Section::ZelvoBox;
    if (end < 0 || !Section::fromPageCode(QStringView(text).left(end), &found))
        return -1;
    if (section)
        *section = found;
    return end;
}

} // namespace

SectionMarker::SectionMarker(QObject *parent) : QObject(parent)
{
}

int SectionMarker::section(const QVariant &entry)
{
    Section::Index section = Section::ZelvoBox;
    return codeEnd(textOf(entry), &section) >= 0 ? int(section) : -1;
}

QString SectionMarker::taskId(const QVariant &entry)
{
    const QString text = textOf(entry);
    const int end = codeEnd(text, nullptr);
    return end >= 0 ? text.mid(end + 1) : QString();
}
