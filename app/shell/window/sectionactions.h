#pragma once

#include "pagestate.h"

#include <QObject>
#include <QVariantMap>

// What the window's add and export commands do in each section of the side
// panel, decided from the section, the search overlay and the page's choice.
// Published to the documents as "SectionActions".
class SectionActions : public QObject
{
    Q_OBJECT

public:
    // Folders and contexts nest at most this deep: below it a folder or a
    // context may be added, at it only projects and tasks.
    static constexpr int treeLevelLimit = 8;

    // The page's choice that the add commands read.
    struct Page
    {
        QString projectId;
        QString contextId;
        int treeLevel = 0;
        bool noContext = false;
    };

    explicit SectionActions(QObject *parent = nullptr);

    // What File > Create > "Add New Task..." opens, in the same form.
    Q_INVOKABLE QVariantMap menuAddTask(int section, bool searchShown, PageState *page) const;
    // The export type of the section's lists (EXPORT_*).
    Q_INVOKABLE int exportType(int section) const;
    // The usage event of the tool bar's export button, empty where none is sent.
    Q_INVOKABLE QString shareEvent(int section) const;

    // What the tool bar's add button and Ctrl+N open: { popup, projectId,
    // contextId, category, action }. popup is "zelvoBoxTask",
    // "dailyPlanTask", "task", "contextTask" (a One Step Actions task in the
    // context), "project", "context", "projectMenu", "contextMenu" or empty
    // for nothing; category and action name the usage event, empty for none.
    static QVariantMap toolBarAdd(int section, bool searchShown, bool hasPage, const Page &page);
    static QVariantMap menuAddTask(int section, bool searchShown, const Page &page);
    // What the page shown has chosen; nothing without a page.
    static Page pageChoice(const PageState *page);
};
