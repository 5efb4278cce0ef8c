#include "sectionmarker.h"

#include "section.h"

#include <QJSValue>

namespace {

struct Code {
    QLatin1String text;
    Section::Index section;
};

const Code codes[] = {{QLatin1String("dppage"), Section::DailyPlan},
                      {QLatin1String("zbpage"), Section::ZelvoBox},
                      {QLatin1String("prjpage"), Section::Projects},
                      {QLatin1String("ctxpage"), Section::Contexts}};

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
    for (const Code &code : codes) {
        if (end >= 0 && QStringView(text).left(end) == code.text) {
            if (section)
                *section = code.section;
            return end;
        }
    }
    return -1;
}

} // namespace

SectionMarker::SectionMarker(QObject *parent) : QObject(parent) {}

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
