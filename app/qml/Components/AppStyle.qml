import QtQuick 2.15

// The one table of colours, sizes, font sizes and durations of the screens.
// Values are constants or bindings on the appearance and the accent colour
// only, so a change of either shows at once everywhere: a group is made anew
// and whatever read it reads it again.
// The groups are plain objects, not objects of a type each: the first frame
// would build a type's description for every group a binding reads. Colours
// are written as the colours a colour property gives back ("#rrggbb", or
// "#aarrggbb" with transparency), so that they compare equal to them.
QtObject {
    id: appStyle

    readonly property bool darkMode: GuiManager.isAppInDarkMode
    readonly property color accent: Settings.applicationColor

    readonly property var colors: ({
        blue: "#50a3e8",
        darkBlue: "#5187bd",
        xLightGray: "#ededed",
        lightGray: "#989898",
        gray: appStyle.darkMode ? "#d8d8d8" : "#58595b",
        red: appStyle.darkMode ? "#fb3066" : "#ff0000",
        green: appStyle.darkMode ? "#b8e986" : "#008000",
        dmMainDarkColor: "#1e2022",
        dmMainLightColor: "#2c2d2f",
    })

    // The list, tree and calendar rows' own colours (Delegates).
    readonly property var rows: ({
        // A list row's background, and that of a selected row (a pale tint of the accent).
        bgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
        selectedBgColor: appStyle.darkMode
                         ? appStyle.colors.dmMainLightColor
                         : Qt.tint("#ffffff", Qt.rgba(appStyle.accent.r, appStyle.accent.g, appStyle.accent.b, 0.09)),
        // A dragged row's content's background, and how see-through it is.
        dragContentBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#f9f9f9",
        dragContentOpacity: 0.6,
        // The drop indicator: its short line left of the ring, and the dot inside the ring.
        dropLineColor: appStyle.darkMode ? "#00000000" : "#ffffff",
        dropDotColor: appStyle.darkMode ? "#d8d8d8" : "#ffffff",
        // The captions of the dates ("start date:", "due date:").
        captionColor: "#7f7f7f",
        // The count line of project, folder and context rows.
        countColor: appStyle.darkMode ? "#b1b1b1" : "#7f7f7f",
        // Behind the task name while it is edited in place.
        nameEditorBgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
        // A calendar day: the selected day's number and dot, and the dot of a past day with tasks.
        selectedDayColor: "#ffffff",
        pastDayDotColor: "#fb3066",
        // A tree item selected or being dragged.
        treeItemSelectedColor: appStyle.darkMode ? appStyle.delegates.treeViewDelegate.bgColorSelected : "#eeeeee",
    })

    // The frame of the pages: split handles, the shade over a list while the
    // edit panel is open, list header icons and the article background.
    readonly property var pageFrame: ({
        splitHandleColor: appStyle.darkMode ? "#000000" : appStyle.colors.xLightGray,
        tabSeparatorColor: appStyle.darkMode ? appStyle.components.splitter.bgColor : appStyle.colors.xLightGray,
        editShadeColor: "#000000",
        // Light mode draws the list header icons in this colour.
        headerIconColor: "#ffffff",
        articleBgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
    })

    readonly property var mainWindow: ({
        minimumWidth: 800,
        minimumHeight: 680,
        bgColor: appStyle.colors.xLightGray,
        radius: 7,
        contentMargins: 6,
        shadowMargins: 15,
        shadowOffset: 3,
    })

    // The colours the settings pages and the shared controls have in common.
    readonly property var controls: ({
        // Panels, lists and fields on the window's ground.
        surface: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
        // Menus and the daily plan's calendar, a step above the ground.
        raisedSurface: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
        menuBarBg: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ededed",
        bodyText: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
        strongText: appStyle.darkMode ? "#d8d8d8" : "#333333",
        // Headings, the counts and the radio buttons' ring in the accent colour.
        accentText: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
        // Captions and the quiet text buttons.
        captionText: "#7f7f7f",
        // Disabled buttons, inactive rows and the search field's placeholder.
        dimmedText: "#b1b1b1",
        alertText: "#ff0000",
        // Text on the accent colour, and on a highlighted menu entry.
        textOnAccent: "#ffffff",
        // The default of the edit panels' value fields.
        fieldText: "#000000",
        // The side panel's and the status bar's edge.
        edgeLine: appStyle.darkMode ? "#000000" : "#ededed",
        toolBarEdge: appStyle.darkMode ? "#000000" : "#d8d8d8",
        // Tints of the tool bar's grey icons while disabled, as text for the icon addresses.
        disabledToolIconTint: appStyle.darkMode ? "#7F7F7F" : "#EDEDED",
        disabledExportIconTint: "#7F7F7F",
        // The side panel's section names and counts while not current.
        idleSectionName: appStyle.darkMode ? "#acafaf" : appStyle.accent,
        // The time editor's focused field.
        timeFieldSelection: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#efefef",
        // The accent colours the general settings offer.
        accentChoices: ["#3F51B5", "#1E88E5", "#9575CD", "#6A1B9A", "#D81B60",
                        "#880E4F", "#009688", "#607D8B", "#424242", "#795548"],
    })

    readonly property var methodPages: ({
        basicsPage: {
            flowSpacing: 32,
            itemBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#efeff4",
            itemWidth: 122,
            itemHeight: 100,
            itemImageWidth: 90,
            itemImageHeight: 72,
            itemSpacing: 8,
            itemFontSize: 14,
            itemFontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
        },
        articlesPage: {
            listMargins: 32,
            imageWidth: 200,
            imageHeight: 100,
            textFontSize: 14,
            textFontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
        },
        booksPage: {
            flowSpacing: 32,
            itemSpacing: 6,
            imageWidth: 122,
            imageHeight: 176,
            textFontSize: 14,
            titleFontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
            authorFontColor: "#8e8e93",
        },
    })

    // The edit forms: their fields and the passcode check.
    readonly property var forms: ({
        fieldBgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
        fieldLabelColor: "#7f7f7f",
        passcodeBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
        passcodeTitleColor: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
        passcodeRemoveColor: "#b1b1b1",
    })

    readonly property var settingsPages: ({
        generalPage: {
            sideMargin: 12,
            columnSpacing: 20,
            timeEditWidth: 115,
            itemFontSize: 16,
            itemFontColor: appStyle.darkMode ? "#d8d8d8" : "#000000",
            colorsItemMargin: 20,
            colorItemsSpacing: 10,
            colorCircleSize: 35,
        },
        syncPage: {
            margin: 36,
            spacing: 14,
        },
        calendarPage: {
            sideMargin: 36,
            columnSpacing: 20,
            buttonBorderColor: appStyle.darkMode ? "#00000000" : "#eeeeee",
            buttonBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            buttonBgColorSelected: appStyle.darkMode ? Qt.lighter(appStyle.colors.dmMainLightColor, 1.1) : "#eeeeee",
            buttonFontColor: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
        },
    })

    readonly property var pages: ({
        zelvoBoxPage: {
            noTasksItemHeight: 150,
            noTasksTextSize: 24,
            noTasksTextColor: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
        },
        methodPage: {
            itemBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
        },
        settingsPage: {
            sideMargin: 12,
            // The tab view's frame overlaps the page by this much.
            contentMargin: 12,
            tabListViewWidth: 270,
            listDelegateHeight: 36,
            listItemFontSize: 14,
            listItemFontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            selectedListItemFontColor: appStyle.darkMode ? appStyle.accent : "#4a4a4a",
            itemBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            selectedItemColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#f9f9f9",
        },
        dailyPlanPage: {
            leftPanelBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#f9f9f9",
            quickDateLabelFontSize: 12,
            quickDateLabelColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            calendarColumnSpacing: 30,
            quickBarColumnSpacing: 12,
            quickButtonsHeight: 42,
            quickButtonsFontSize: 15,
            quickButtonsFontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            quickButtonsBgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            quickButtonsBgColorSelected: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#e6e6e6",
        },
    })

    readonly property var fragments: ({
        dateTimeFragment: {
            height: 36,
            dateTimeFontSize: 14,
            dateTimeFontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
        },
        textAreaFragment: {
            height: 42,
            fontSize: 14,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
        },
    })

    readonly property var components: ({
        listPlaceholder: {
            imageWidth: appStyle.darkMode ? 160 : 198,
            imageHeight: appStyle.darkMode ? 130 : 110,
            buttonWidth: 150,
            buttonHeight: 38,
            buttonRadius: 20,
            buttonBgColor: appStyle.darkMode ? appStyle.accent : "#e5e5ea",
            buttonFontColor: appStyle.darkMode ? "#ffffff" : "#8e8e93",
        },
        expandableEditItem: {
            height: 36,
            sideMargin: 12,
            arrowIconSize: 10,
            fontSize: 14,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
        },
        editItemHeader: {
            height: 48,
            buttonFontSize: 14,
            headerFontSize: 18,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            disabledFontColor: "#b1b1b1",
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
        },
        objectChainItem: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#e6e6e6",
            iconSize: 10,
            spacing: 7,
            borderMargin: 9,
            borderRadius: 8,
            fontSize: 12,
            fontColor: appStyle.darkMode ? "#b1b1b1" : "#4a4a4a",
        },
        statusBar: {
            height: 16,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            sideMargin: 8,
            fontSize: 11,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
        },
        dateEditCalendar: {
            currentMonthFontColor: "#b1b1b1",
            differentMonthFontColor: "#eeeeee",
            selectedDateFontColor: "#ffffff",
            currentDayFontColor: appStyle.accent,
            headerHeight: 21,
            sideMargin: 6,
            fontSize: 12,
        },
        settingsInputField: {
            fontSize: 16,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
            spacing: 9,
            labelWidth: 100,
        },
        settingsTextField: {
            width: 260,
            height: 45,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            borderWidth: 2,
            borderColor: appStyle.darkMode ? "#00000000" : "#eeeeee",
            radius: 7,
            fontSize: 16,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
            placeholderColor: "#b1b1b1",
            padding: 14,
        },
        passcodeTextField: {
            width: 260,
            height: 45,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            borderWidth: 4,
            borderColor: appStyle.accent,
            radius: 30,
            fontSize: 16,
            fontColor: appStyle.accent,
            padding: 14,
        },
        settingsButton: {
            width: 260,
            height: 45,
            radius: 7,
            borderWidth: 2,
            fontSize: 16,
            borderColor: appStyle.darkMode ? "#00000000" : "#eeeeee",
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            bgColorSelected: appStyle.darkMode ? Qt.lighter(appStyle.colors.dmMainLightColor, 1.1) : "#eeeeee",
            fontColor: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
        },
        styledTabView: {
            tabWidth: 240,
            tabHeight: 36,
            activeBgColor: appStyle.accent,
            inactiveBgColor: "#ffffff",
            borderWidth: 1,
            borderColor: appStyle.accent,
            activeFontColor: "#ffffff",
            inactiveFontColor: appStyle.accent,
            fontSize: 18,
            sideMargin: 12,
        },
        styledCalendar: {
            width: 270,
            height: 330,
            dayOfWeekDelegateHeight: 30,
            dayOfWeekFontSize: 13,
            dayOfWeekFontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
        },
        toolButton: {
            buttonWidth: 40,
            buttonHeight: 32,
            borderWidth: 2,
            radius: 7,
            stateChangedDuration: 100,
            rotationDuration: 2000,
            borderColor: appStyle.colors.xLightGray,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#fcfbfc",
            bgColorActive: appStyle.darkMode ? Qt.darker(appStyle.colors.dmMainDarkColor, 0.9) : Qt.darker("#fcfbfc", 1.1),
        },
        splitter: {
            bgColor: appStyle.darkMode ? "#1a1c1e" : "#f9f9f9",
        },
        // The lists' scroll bar: a rounded handle on a quiet track.
        scrollBar: {
            width: 14,
            trackColor: appStyle.darkMode ? "#1a1c1e" : "#f9f9f9",
            handleColor: appStyle.darkMode ? "#4a4c4f" : "#c8c8c8",
            hoveredColor: appStyle.darkMode ? "#5c5f62" : "#b1b1b1",
            pressedColor: appStyle.darkMode ? "#6e7175" : "#989898",
        },
        iconButton: {
            opacityAnimationDuration: 100,
        },
        toolBar: {
            height: 50,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ededed",
            textSize: 18,
            addButtonSize: 40,
            buttonSpacing: 12,
        },
        taskCheckBox: {
            size: 20,
            tickSize: 12,
            borderWidth: 2,
            bigRadius: 12,
            smallSize: 12,
            inactiveBorderColor: "#b1b1b1",
            activeBorderColor: "#b1b1b1",
            iconSource: "qrc:/icons/checkbox/mark_active.svg",
            fontSize: 16,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#000000",
            spacing: 12,
        },
        reminderCheckBox: {
            size: 16,
            tickSize: 10,
            borderWidth: 2,
            bigRadius: 12,
            smallSize: 12,
            inactiveBorderColor: "#b1b1b1",
            activeBorderColor: "#b1b1b1",
            iconSource: "qrc:/icons/checkbox/mark_active.svg",
            fontSize: 16,
            fontColor: "#000000",
        },
        settingsCheckBox: {
            size: 20,
            tickSize: 20,
            borderWidth: 2,
            bigRadius: 12,
            smallSize: 12,
            inactiveBorderColor: "#b1b1b1",
            activeBorderColor: "#b1b1b1",
            iconSource: "image://coloredicon/checkbox/check_box_active_blue_circle.svg",
            fontSize: 16,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            activeFontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            spacing: 12,
        },
        newsCheckBox: {
            size: 17,
            tickSize: 10,
            borderWidth: 2,
            bigRadius: 10,
            inactiveBorderColor: "#b1b1b1",
            activeBorderColor: "#b1b1b1",
            iconSource: "qrc:/icons/checkbox/mark_active.svg",
            fontSize: 15,
            fontColor: "#b1b1b1",
            spacing: 10,
            labelWidth: 234,
        },
        messagePopupCheckBox: {
            size: 17,
            tickSize: 10,
            borderWidth: 2,
            bigRadius: 10,
            inactiveBorderColor: "#b1b1b1",
            activeBorderColor: "#b1b1b1",
            iconSource: "qrc:/icons/checkbox/mark_active.svg",
            fontSize: 14,
            fontColor: "#b1b1b1",
            spacing: 8,
            labelWidth: 234,
        },
        wizardCheckBox: {
            size: 20,
            tickSize: 12,
            borderWidth: 2,
            bigRadius: 20,
            inactiveBorderColor: "#7f7f7f",
            activeBorderColor: "#7f7f7f",
            iconSource: "qrc:/icons/checkbox/mark_active_wizard.svg",
            fontSize: 12,
            fontColor: "#7f7f7f",
            spacing: 9,
        },
        sidePanel: {
            sidePanelWidth: 90,
            delegateHeight: 85,
            delegateIconSize: 30,
            delegateOvalSize: 64,
            delegateColumnSpacing: 12,
            delegateFontSize: 9,
            delegateColorAnimationDuration: 300,
            delegateScaleAnimationDuration: 150,
            activeTextColor: "#ffffff",
            inactiveTextColor: appStyle.colors.darkBlue,
            indicatorMargin: 3,
        },
        treeView: {
            contentMargins: 9,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            levelMargin: 30,
            // The least width of a page's tree: the names of the built-in
            // project and the demo contexts fit in it on two lines.
            minimumWidth: 250,
        },
        checkableButton: {
            verticalSpacing: 8,
        },
        styledTextArea: {
            sideMargin: 12,
        },
        dateTimeEdit: {
            sideMargin: 6,
            buttonFontSize: 14,
            calendarIconSize: 16,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            buttonFontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
        },
        checkableItem: {
            sideMargin: 6,
            fontSize: 15,
            fontColor: appStyle.colors.gray,
        },
        editItem: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#f9f9f9",
            width: 360,
            actionButtonWidth: 90,
            actionButtonHeight: 30,
            actionButtonSpacing: 24,
        },
        newObjectPopup: {
            shadowMargins: 15,
            shadowOffset: 3,
            width: 360,
            leftMargin: 21,
            verticalMargin: 9,
            itemHeight: 50,
            topColumnSpacing: 15,
            topButtonsFontSize: 12,
            topButtonsSideMargin: 12,
            headerFontSize: 18,
            popupButtonsColor: appStyle.colors.darkBlue,
        },
        listHeaderItem: {
            iconSize: 20,
            sideMargin: 11,
            rowSpacing: 9,
            heightMargin: 15,
            fontSize: 17,
            fontWeight: appStyle.darkMode ? Font.DemiBold : Font.Normal,
            fontColor: appStyle.darkMode ? appStyle.accent : "#ffffff",
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : appStyle.accent,
        },
    })

    readonly property var contents: ({
        taskInfoContent: {
            itemHeight: 36,
            repeatIconSize: 18,
        },
    })

    readonly property var delegates: ({
        calendarNavigationDelegate: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            height: 48,
            margin: 12,
            fontSize: 17,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            arrowButtonSize: 18,
        },
        calendarDayDelegate: {
            fontSize: 15,
            currentDayFontColor: appStyle.accent,
            currentMonthFontColor: appStyle.darkMode ? "#d8d8d8" : appStyle.colors.lightGray,
            differentMonthFontColor: appStyle.darkMode ? "#7f7f7f" : appStyle.colors.xLightGray,
            // The dot of a day with tasks stands out from the day numbers; a
            // day of another month, or with repeating occurrences only, is dimmer.
            taskDotColor: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
            dimTaskDotColor: appStyle.darkMode ? Qt.rgba(0xd8 / 255, 0xd8 / 255, 0xd8 / 255, 0.45)
                                               : Qt.rgba(appStyle.accent.r, appStyle.accent.g, appStyle.accent.b, 0.45),
            indicatorSize: 6,
            indicatorRadius: 21,
            spacing: 3,
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
        },
        taskListDelegate: {
            topMargin: 8,
            sideMargin: 10,
            sideSpacing: 10,
            dateTimeSpacing: 3,
            headerFontSize: 18,
            fontSize: 12,
            infoIconSize: 14,
            memoSwitchWidth: 21,
            memoSwitchHeight: 15,
            contextIconWidth: 11,
            contextIconHeight: 11,
            arrowIconWidth: 6,
            arrowIconHeight: 9,
            heightAnimationDuration: 150,
            openAnimationDuration: 300,
            iconsRowLeftMargin: 15,
            editButtonSize: 13,
            contextListBorderMargin: 9,
            contextListBorderRadius: 7,
            contextListBorderWidth: 1,
            dueDateBackgroundMargin: 6,
            dueDateCurrentDateColor: "#d0f8ce",
            dueDatePastDateColor: "#fde0dc",
            memoButtonSize: 21,
            memoFontColor: appStyle.darkMode ? "#b1b1b1" : "#4a4a4a",
            memoEditorBgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            completedTaskColor: appStyle.darkMode ? "#7f7f7f" : "#b1b1b1",
            taskColor: appStyle.darkMode ? "#f5f5f5" : "#333333",
            dateColor: appStyle.darkMode ? "#b1b1b1" : "#333333",
            objectChainFlowSpacing: 7,
            splitterHeight: 2,
        },
        treeViewDelegate: {
            height: 36,
            spacing: 9,
            iconSize: 20,
            arrowIconWidth: 8,
            arrowIconHeight: 9,
            fontSize: 14,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            bgColorSelected: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#f9f9f9",
        },
        projectListDelegate: {
            iconSize: 21,
        },
        sectionHeaderDelegate: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#eeeeee",
            fontSize: 14,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            height: 30,
            margins: 9,
            iconMargin: 14,
            titleMargin: 39,
            arrowSize: 10,
        },
    })

    readonly property var popups: ({
        predefinedObjectsPopup: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ededed",
            popupWidth: 540,
            columnSpacing: 20,
            fontSize: 16,
            fontColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            buttonWidth: 200,
            buttonHeight: 38,
            buttonBgColor: appStyle.darkMode ? appStyle.accent : "#ffffff",
            buttonFontColor: appStyle.darkMode ? "#ffffff" : appStyle.accent,
            buttonFontSize: 15,
            imageWidth: 160,
            imageHeight: 130,
        },
        messagePopup: {
            textColor: appStyle.darkMode ? "#d8d8d8" : "#000000",
            buttonBgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            buttonFontColor: appStyle.darkMode ? "#d8d8d8" : "#000000",
        },
        treeViewPopup: {
            width: 400,
            height: 500,
            searchBarHeight: 48,
        },
        wizardPopup: {
            radius: 3,
            headerHeight: 30,
            headerBgColor: appStyle.colors.xLightGray,
            headerTextSize: 12,
            headerTextColor: appStyle.colors.gray,
            descriptionMargins: 24,
            descriptionColumnSpacing: 21,
            titleTextSize: 39,
            titleTextColor: appStyle.colors.darkBlue,
            descriptionTextSize: 21,
            descriptionTextColor: appStyle.colors.gray,
            legendTextTopMargin: 30,
            legendTextColor: appStyle.colors.lightGray,
            bottomColumnSpacing: 9,
            shadowOffset: 1,
            bottomColumnMargins: 6,
            imageMargins: 12,
            navigationButtonFontSize: 15,
            navigationButtonFontColor: appStyle.colors.darkBlue,
            navigationButtonArrowSize: 18,
            navigationButtonSpacing: 6,
            navigationPanelHeight: 45,
            pageRowSpacing: 12,
            pageCircleSize: 12,
            pageCircleRadius: 12,
            pageCircleActiveColor: appStyle.accent,
            pageCircleInactiveColor: "#eeeeee",
        },
        newTaskPopup: {
            sideMargin: 12,
            optionButtonsSpacing: 6,
            optionButtonIconSize: 23,
            optionButtonFontSize: 7,
            optionButtonHeight: 60,
            optionButtonWidth: 64,
            optionButtonCheckedColor: appStyle.accent,
            optionButtonColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            buttonTextColor: appStyle.darkMode ? "#d8d8d8" : appStyle.accent,
            repetitionTextColor: appStyle.darkMode ? "#d8d8d8" : "#333333",
            buttonCheckedTextColor: appStyle.darkMode ? "#d8d8d8" : "#ffffff",
            comboBoxFontSize: 14,
            comboBoxFontColor: appStyle.colors.gray,
            dateTimeFontSize: 14,
            dateTimeFontColor: appStyle.colors.gray,
            labelFontSize: 12,
            labelFontColor: appStyle.darkMode ? "#d8d8d8" : appStyle.colors.gray,
            columnSpacing: 6,
            columnLabelMargin: 12,
            buttonFontSize: 15,
        },
    })

    // The main window, its start-up and lock screens and the popups it opens.
    readonly property var shell: ({
        windowBgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#fffffe",
        titleBarColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ededed",

        aboutPopup: {
            textColor: appStyle.darkMode ? "#b1b1b1" : "#4a4a4a",
        },
        lockScreen: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#f9f9f9",
            signatureColor: appStyle.darkMode ? "#b1b1b1" : "#4a4a4a",
        },
        checkUpdateWindow: {
            textColor: "#000000",
        },
        dateTimeEditPopup: {
            bgColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            timeSelectionColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#efefef",
        },
        messagePopup: {
            focusedButtonTextColor: "#ffffff",
            cancelButtonColor: "#ffffff",
            cancelButtonTextColor: "#000000",
            cancelButtonBorderColor: "#c1c1c1",
            acceptButtonBorderColor: appStyle.darkMode ? "#00000000" : "#c1c1c1",
        },
        ratePopup: {
            buttonColor: "#ffffff",
            buttonBorderColor: "#eeeeee",
            buttonTextColor: "#4a4a4a",
            primaryButtonTextColor: "#ffffff",
            textColor: "#4a4a4a",
        },
        reminderPopup: {
            pastNoteColor: "#7f7f7f",
        },
        treeViewPopup: {
            searchBarColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            searchPlaceholderColor: "#b1b1b1",
        },
        updateAvailablePopup: {
            textColor: "#000000",
        },
        welcomeWizard: {
            mainColor: appStyle.accent,
            pageColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#ffffff",
            bannerColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#b2d7ff",
            introTextColor: appStyle.darkMode ? "#d8d8d8" : "#4a4a4a",
            // The title bar while the welcome is shown, and after it went.
            titleBarColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ffffff",
            closedTitleBarColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#ededed",
            phraseColor: "#efeff4",
            phraseRingColor: "#d1d1d6",
            chosenPhraseRingColor: "#ffffff",
            phraseTextColor: "#4a4a4a",
            chosenPhraseTextColor: "#ffffff",
            buttonTextColor: "#ffffff",
            disabledButtonColor: "#e5e5ea",
            disabledButtonTextColor: appStyle.darkMode ? "#b1b1b1" : appStyle.accent,
        },
        whatsNewPopup: {
            buttonColor: appStyle.accent,
            buttonTextColor: "#ffffff",
        },
    })
}
