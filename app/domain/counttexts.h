#pragma once

#include <QCoreApplication>
#include <QString>

// How the screens say what an object holds ("3 folders", "No tasks"): one
// table of texts, so that a row's count line and the line above a page's
// list say the same count alike, in every language's plural forms.
class CountTexts
{
    Q_DECLARE_TR_FUNCTIONS(CountTexts)

public:
    enum class Kind { Folder, Project, Context, Task };

    // "%n folder(s)" and the like.
    static QString count(Kind kind, int n);
    // Two counts in one line, in the order given.
    static QString both(const QString &first, const QString &second);
    static QString noProjects();
    static QString noTasks();
};
