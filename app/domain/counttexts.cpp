/*
 * Builds the screens' count texts through tr, so each language's translation supplies both the
 * wording and the plural forms.
 */
#include "counttexts.h"

QString CountTexts::count(Kind kind, int n)
{
    switch (kind) {
    case Kind::Folder:
        // Passing n lets %n choose the plural form for the count.
        return tr("%n folder(s)", nullptr, n);
    case Kind::Project:
        return tr("%n project(s)", nullptr, n);
    case Kind::Context:
        return tr("%n context(s)", nullptr, n);
    case Kind::Task:
        return tr("%n task(s)", nullptr, n);
    }
    return QString();
}

QString CountTexts::both(const QString &first, const QString &second)
{
    return tr("%1, %2").arg(first, second);
}

QString CountTexts::noProjects()
{
    return tr("No projects");
}

QString CountTexts::noTasks()
{
    return tr("No tasks");
}
