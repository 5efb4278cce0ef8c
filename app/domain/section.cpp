/*
 * Maps the side panel's sections that have task rows to their page codes and back, scanning one
 * fixed table in both directions.
 */
#include "section.h"

namespace {

struct Code
{
    QLatin1String text;
    Section::Index section;
};

const Code codes[] = {{QLatin1String("zbpage"), Section::ZelvoBox},
                      {QLatin1String("dppage"), Section::DailyPlan},
                      {QLatin1String("prjpage"), Section::Projects},
                      {QLatin1String("ctxpage"), Section::Contexts}};

} // namespace

QString Section::pageCode(Index section)
{
    for (const Code &code : codes) {
        if (code.section == section)
            return code.text;
    }
    // Method and Settings have no entry, so they get an empty code.
    return QString();
}

bool Section::fromPageCode(QStringView text, Index *section)
{
    for (const Code &code : codes) {
        if (text == code.text) {
            *section = code.section;
            return true;
        }
    }
    // Here *section is left unwritten, so callers must check the result.
    return false;
}
