import QtQuick 2.15

// The one table of colours, sizes, font sizes and durations of the screens.
// Values are constants or bindings on the appearance and the accent colour
// only, so a change of either shows at once everywhere.
QtObject {
    id: appStyle

    readonly property bool darkMode: GuiManager.isAppInDarkMode
    readonly property color accent: Settings.applicationColor

    readonly property QtObject colors: QtObject {
        id: colors

        readonly property color blue: "#50a3e8"
        readonly property color darkBlue: "#5187bd"
        readonly property color xLightGray: "#ededed"
        readonly property color lightGray: "#989898"
        readonly property color gray: appStyle.darkMode ? "#D8D8D8" : "#58595b"
        readonly property color red: appStyle.darkMode ? "#FB3066" : "red"
        readonly property color green: appStyle.darkMode ? "#b8e986" : "green"
        readonly property color dmMainDarkColor: "#1E2022"
        readonly property color dmMainLightColor: "#2C2D2F"
    }

    // The list, tree and calendar rows' own colours (Delegates).
    readonly property QtObject rows: QtObject {
        // A list row's background, and that of a selected row (a pale tint of the accent).
        readonly property color bgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
        readonly property color selectedBgColor: appStyle.darkMode
                                                 ? colors.dmMainLightColor
                                                 : Qt.tint("white", Qt.rgba(appStyle.accent.r, appStyle.accent.g,
                                                                            appStyle.accent.b, 0.09))
        // A dragged row's content's background, and how see-through it is.
        readonly property color dragContentBgColor: appStyle.darkMode ? colors.dmMainLightColor : "#F9F9F9"
        readonly property real dragContentOpacity: 0.6
        // The drop indicator: its short line left of the ring, and the dot inside the ring.
        readonly property color dropLineColor: appStyle.darkMode ? "transparent" : "white"
        readonly property color dropDotColor: appStyle.darkMode ? "#D8D8D8" : "white"
        // The captions of the dates ("start date:", "due date:").
        readonly property color captionColor: "#7F7F7F"
        // The count line of project, folder and context rows.
        readonly property color countColor: appStyle.darkMode ? "#B1B1B1" : "#7F7F7F"
        // Behind the task name while it is edited in place.
        readonly property color nameEditorBgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
        // A calendar day: the selected day's number and dot, and the dot of a past day with tasks.
        readonly property color selectedDayColor: "white"
        readonly property color pastDayDotColor: "#FB3066"
        // A tree item selected or being dragged.
        readonly property color treeItemSelectedColor: appStyle.darkMode ? appStyle.delegates.treeViewDelegate.bgColorSelected
                                                                         : "#EEEEEE"
    }

    // The frame of the pages: split handles, the shade over a list while the
    // edit panel is open, list header icons and the article background.
    readonly property QtObject pageFrame: QtObject {
        readonly property color splitHandleColor: appStyle.darkMode ? "black" : colors.xLightGray
        readonly property color tabSeparatorColor: appStyle.darkMode ? appStyle.components.splitter.bgColor
                                                                     : colors.xLightGray
        readonly property color editShadeColor: "black"
        // Light mode draws the list header icons in this colour.
        readonly property color headerIconColor: "white"
        readonly property color articleBgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
    }

    readonly property QtObject mainWindow: QtObject {
        readonly property int minimumWidth: 800
        readonly property int minimumHeight: 680
        readonly property color bgColor: colors.xLightGray
        readonly property int radius: 7
        readonly property int contentMargins: 6
        readonly property int shadowMargins: 15
        readonly property int shadowOffset: 3
    }

    // The colours the settings pages and the shared controls have in common.
    readonly property QtObject controls: QtObject {
        // Panels, lists and fields on the window's ground.
        readonly property color surface: appStyle.darkMode ? colors.dmMainDarkColor : "white"
        // Menus and the daily plan's calendar, a step above the ground.
        readonly property color raisedSurface: appStyle.darkMode ? colors.dmMainLightColor : "white"
        readonly property color menuBarBg: appStyle.darkMode ? colors.dmMainLightColor : "#EDEDED"
        readonly property color bodyText: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
        readonly property color strongText: appStyle.darkMode ? "#D8D8D8" : "#333333"
        // Headings, the counts and the radio buttons' ring in the accent colour.
        readonly property color accentText: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
        // Captions and the quiet text buttons.
        readonly property color captionText: "#7F7F7F"
        // Disabled buttons, inactive rows and the search field's placeholder.
        readonly property color dimmedText: "#B1B1B1"
        readonly property color alertText: "red"
        // Text on the accent colour, and on a highlighted menu entry.
        readonly property color textOnAccent: "white"
        // The default of the edit panels' value fields.
        readonly property color fieldText: "black"
        // The side panel's and the status bar's edge.
        readonly property color edgeLine: appStyle.darkMode ? "black" : "#EDEDED"
        readonly property color toolBarEdge: appStyle.darkMode ? "black" : "#D8D8D8"
        // Tints of the tool bar's grey icons while disabled, as text for the icon addresses.
        readonly property string disabledToolIconTint: appStyle.darkMode ? "#7F7F7F" : "#EDEDED"
        readonly property string disabledExportIconTint: "#7F7F7F"
        // The side panel's section names and counts while not current.
        readonly property color idleSectionName: appStyle.darkMode ? "#ACAFAF" : appStyle.accent
        // The time editor's focused field.
        readonly property color timeFieldSelection: appStyle.darkMode ? colors.dmMainLightColor : "#EFEFEF"
        // The accent colours the general settings offer.
        readonly property var accentChoices: ["#3F51B5", "#1E88E5", "#9575CD", "#6A1B9A", "#D81B60",
                                              "#880E4F", "#009688", "#607D8B", "#424242", "#795548"]
    }

    readonly property QtObject methodPages: QtObject {
        readonly property QtObject basicsPage: QtObject {
            readonly property int flowSpacing: 32
            readonly property color itemBgColor: appStyle.darkMode ? colors.dmMainLightColor : "#EFEFF4"
            readonly property int itemWidth: 122
            readonly property int itemHeight: 100
            readonly property int itemImageWidth: 90
            readonly property int itemImageHeight: 72
            readonly property int itemSpacing: 8
            readonly property int itemFontSize: 14
            readonly property color itemFontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
        }
        readonly property QtObject articlesPage: QtObject {
            readonly property int listMargins: 32
            readonly property int imageWidth: 200
            readonly property int imageHeight: 100
            readonly property int textFontSize: 14
            readonly property color textFontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
        }
        readonly property QtObject booksPage: QtObject {
            readonly property int flowSpacing: 32
            readonly property int itemSpacing: 6
            readonly property int imageWidth: 122
            readonly property int imageHeight: 176
            readonly property int textFontSize: 14
            readonly property color titleFontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
            readonly property color authorFontColor: "#8E8E93"
        }
    }

    // The edit forms: their fields and the passcode check.
    readonly property QtObject forms: QtObject {
        readonly property color fieldBgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
        readonly property color fieldLabelColor: "#7F7F7F"
        readonly property color passcodeBgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
        readonly property color passcodeTitleColor: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
        readonly property color passcodeRemoveColor: "#B1B1B1"
    }

    readonly property QtObject settingsPages: QtObject {
        readonly property QtObject generalPage: QtObject {
            readonly property int sideMargin: 12
            readonly property int columnSpacing: 20
            readonly property int timeEditWidth: 115
            readonly property int itemFontSize: 16
            readonly property color itemFontColor: appStyle.darkMode ? "#D8D8D8" : "black"
            readonly property int colorsItemMargin: 20
            readonly property int colorItemsSpacing: 10
            readonly property int colorCircleSize: 35
        }
        readonly property QtObject syncPage: QtObject {
            readonly property int margin: 36
            readonly property int spacing: 14
        }
        readonly property QtObject calendarPage: QtObject {
            id: calendarPage

            readonly property int sideMargin: 36
            readonly property int columnSpacing: 20
            readonly property color buttonBorderColor: appStyle.darkMode ? "transparent" : "#EEEEEE"
            readonly property color buttonBgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property color buttonBgColorSelected: appStyle.darkMode ? Qt.lighter(calendarPage.buttonBgColor, 1.1)
                                                                             : "#EEEEEE"
            readonly property color buttonFontColor: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
        }
    }

    readonly property QtObject pages: QtObject {
        readonly property QtObject zelvoBoxPage: QtObject {
            readonly property int noTasksItemHeight: 150
            readonly property int noTasksTextSize: 24
            readonly property color noTasksTextColor: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
        }
        readonly property QtObject methodPage: QtObject {
            readonly property color itemBgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
        }
        readonly property QtObject settingsPage: QtObject {
            readonly property int sideMargin: 12
            // The tab view's frame overlaps the page by this much.
            readonly property int contentMargin: 12
            readonly property int tabListViewWidth: 270
            readonly property int listDelegateHeight: 36
            readonly property int listItemFontSize: 14
            readonly property color listItemFontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property color selectedListItemFontColor: appStyle.darkMode ? appStyle.accent : "#4A4A4A"
            readonly property color itemBgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property color selectedItemColor: appStyle.darkMode ? colors.dmMainDarkColor : "#F9F9F9"
        }
        readonly property QtObject dailyPlanPage: QtObject {
            readonly property color leftPanelBgColor: appStyle.darkMode ? colors.dmMainLightColor : "#F9F9F9"
            readonly property int quickDateLabelFontSize: 12
            readonly property color quickDateLabelColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property int calendarColumnSpacing: 30
            readonly property int quickBarColumnSpacing: 12
            readonly property int quickButtonsHeight: 42
            readonly property int quickButtonsFontSize: 15
            readonly property color quickButtonsFontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property color quickButtonsBgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property color quickButtonsBgColorSelected: appStyle.darkMode ? colors.dmMainDarkColor : "#E6E6E6"
        }
    }

    readonly property QtObject fragments: QtObject {
        readonly property QtObject dateTimeFragment: QtObject {
            readonly property int height: 36
            readonly property int dateTimeFontSize: 14
            readonly property color dateTimeFontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
        }
        readonly property QtObject textAreaFragment: QtObject {
            readonly property int height: 42
            readonly property int fontSize: 14
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
        }
    }

    readonly property QtObject components: QtObject {
        readonly property QtObject listPlaceholder: QtObject {
            readonly property int imageWidth: appStyle.darkMode ? 160 : 198
            readonly property int imageHeight: appStyle.darkMode ? 130 : 110
            readonly property int buttonWidth: 150
            readonly property int buttonHeight: 38
            readonly property int buttonRadius: 20
            readonly property color buttonBgColor: appStyle.darkMode ? appStyle.accent : "#E5E5EA"
            readonly property color buttonFontColor: appStyle.darkMode ? "white" : "#8E8E93"
        }
        readonly property QtObject expandableEditItem: QtObject {
            readonly property int height: 36
            readonly property int sideMargin: 12
            readonly property int arrowIconSize: 10
            readonly property int fontSize: 14
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
        }
        readonly property QtObject editItemHeader: QtObject {
            readonly property int height: 48
            readonly property int buttonFontSize: 14
            readonly property int headerFontSize: 18
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property color disabledFontColor: "#B1B1B1"
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
        }
        readonly property QtObject objectChainItem: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "#E6E6E6"
            readonly property int iconSize: 10
            readonly property int spacing: 7
            readonly property int borderMargin: 9
            readonly property int borderRadius: 8
            readonly property int fontSize: 12
            readonly property color fontColor: appStyle.darkMode ? "#B1B1B1" : "#4A4A4A"
        }
        readonly property QtObject statusBar: QtObject {
            readonly property int height: 16
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property int sideMargin: 8
            readonly property int fontSize: 11
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
        }
        readonly property QtObject dateEditCalendar: QtObject {
            readonly property color currentMonthFontColor: "#B1B1B1"
            readonly property color differentMonthFontColor: "#EEEEEE"
            readonly property color selectedDateFontColor: "white"
            readonly property color currentDayFontColor: appStyle.accent
            readonly property int headerHeight: 21
            readonly property int sideMargin: 6
            readonly property int fontSize: 12
        }
        readonly property QtObject settingsInputField: QtObject {
            readonly property int fontSize: 16
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
            readonly property int spacing: 9
            readonly property int labelWidth: 100
        }
        readonly property QtObject settingsTextField: QtObject {
            readonly property int width: 260
            readonly property int height: 45
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property int borderWidth: 2
            readonly property color borderColor: appStyle.darkMode ? "transparent" : "#EEEEEE"
            readonly property int radius: 7
            readonly property int fontSize: 16
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
            readonly property color placeholderColor: "#B1B1B1"
            readonly property int padding: 14
        }
        readonly property QtObject passcodeTextField: QtObject {
            readonly property int width: 260
            readonly property int height: 45
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property int borderWidth: 4
            readonly property color borderColor: appStyle.accent
            readonly property int radius: 30
            readonly property int fontSize: 16
            readonly property color fontColor: appStyle.accent
            readonly property int padding: 14
        }
        readonly property QtObject settingsButton: QtObject {
            id: settingsButton

            readonly property int width: 260
            readonly property int height: 45
            readonly property int radius: 7
            readonly property int borderWidth: 2
            readonly property int fontSize: 16
            readonly property color borderColor: appStyle.darkMode ? "transparent" : "#EEEEEE"
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property color bgColorSelected: appStyle.darkMode ? Qt.lighter(settingsButton.bgColor, 1.1) : "#EEEEEE"
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
        }
        readonly property QtObject styledTabView: QtObject {
            readonly property int tabWidth: 240
            readonly property int tabHeight: 36
            readonly property color activeBgColor: appStyle.accent
            readonly property color inactiveBgColor: "white"
            readonly property int borderWidth: 1
            readonly property color borderColor: appStyle.accent
            readonly property color activeFontColor: "white"
            readonly property color inactiveFontColor: appStyle.accent
            readonly property int fontSize: 18
            readonly property int sideMargin: 12
        }
        readonly property QtObject styledCalendar: QtObject {
            readonly property int width: 270
            readonly property int height: 330
            readonly property int dayOfWeekDelegateHeight: 30
            readonly property int dayOfWeekFontSize: 13
            readonly property color dayOfWeekFontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
        }
        readonly property QtObject toolButton: QtObject {
            id: toolButton

            readonly property int buttonWidth: 40
            readonly property int buttonHeight: 32
            readonly property int borderWidth: 2
            readonly property int radius: 7
            readonly property int stateChangedDuration: 100
            readonly property int rotationDuration: 2000
            readonly property color borderColor: colors.xLightGray
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainDarkColor : "#FCFBFC"
            readonly property color bgColorActive: Qt.darker(toolButton.bgColor, appStyle.darkMode ? 0.9 : 1.1)
        }
        readonly property QtObject splitter: QtObject {
            readonly property color bgColor: appStyle.darkMode ? "#1A1C1E" : "#F9F9F9"
        }
        // The lists' scroll bar: a rounded handle on a quiet track.
        readonly property QtObject scrollBar: QtObject {
            readonly property int width: 14
            readonly property color trackColor: appStyle.darkMode ? "#1A1C1E" : "#F9F9F9"
            readonly property color handleColor: appStyle.darkMode ? "#4A4C4F" : "#C8C8C8"
            readonly property color hoveredColor: appStyle.darkMode ? "#5C5F62" : "#B1B1B1"
            readonly property color pressedColor: appStyle.darkMode ? "#6E7175" : "#989898"
        }
        readonly property QtObject iconButton: QtObject {
            readonly property int opacityAnimationDuration: 100
        }
        readonly property QtObject toolBar: QtObject {
            readonly property int height: 50
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "#EDEDED"
            readonly property int textSize: 18
            readonly property int addButtonSize: 40
            readonly property int buttonSpacing: 12
        }
        readonly property QtObject taskCheckBox: QtObject {
            readonly property int size: 20
            readonly property int tickSize: 12
            readonly property int borderWidth: 2
            readonly property int bigRadius: 12
            readonly property int smallSize: 12
            readonly property color inactiveBorderColor: "#B1B1B1"
            readonly property color activeBorderColor: "#B1B1B1"
            readonly property string iconSource: "qrc:/icons/checkbox/mark_active.svg"
            readonly property int fontSize: 16
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "black"
            readonly property int spacing: 12
        }
        readonly property QtObject reminderCheckBox: QtObject {
            readonly property int size: 16
            readonly property int tickSize: 10
            readonly property int borderWidth: 2
            readonly property int bigRadius: 12
            readonly property int smallSize: 12
            readonly property color inactiveBorderColor: "#B1B1B1"
            readonly property color activeBorderColor: "#B1B1B1"
            readonly property string iconSource: "qrc:/icons/checkbox/mark_active.svg"
            readonly property int fontSize: 16
            readonly property color fontColor: "black"
        }
        readonly property QtObject settingsCheckBox: QtObject {
            readonly property int size: 20
            readonly property int tickSize: 20
            readonly property int borderWidth: 2
            readonly property int bigRadius: 12
            readonly property int smallSize: 12
            readonly property color inactiveBorderColor: "#B1B1B1"
            readonly property color activeBorderColor: "#B1B1B1"
            readonly property string iconSource: "image://coloredicon/checkbox/check_box_active_blue_circle.svg"
            readonly property int fontSize: 16
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property color activeFontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property int spacing: 12
        }
        readonly property QtObject newsCheckBox: QtObject {
            readonly property int size: 17
            readonly property int tickSize: 10
            readonly property int borderWidth: 2
            readonly property int bigRadius: 10
            readonly property color inactiveBorderColor: "#B1B1B1"
            readonly property color activeBorderColor: "#B1B1B1"
            readonly property string iconSource: "qrc:/icons/checkbox/mark_active.svg"
            readonly property int fontSize: 15
            readonly property color fontColor: "#B1B1B1"
            readonly property int spacing: 10
            readonly property int labelWidth: 234
        }
        readonly property QtObject messagePopupCheckBox: QtObject {
            readonly property int size: 17
            readonly property int tickSize: 10
            readonly property int borderWidth: 2
            readonly property int bigRadius: 10
            readonly property color inactiveBorderColor: "#B1B1B1"
            readonly property color activeBorderColor: "#B1B1B1"
            readonly property string iconSource: "qrc:/icons/checkbox/mark_active.svg"
            readonly property int fontSize: 14
            readonly property color fontColor: "#B1B1B1"
            readonly property int spacing: 8
            readonly property int labelWidth: 234
        }
        readonly property QtObject wizardCheckBox: QtObject {
            readonly property int size: 20
            readonly property int tickSize: 12
            readonly property int borderWidth: 2
            readonly property int bigRadius: 20
            readonly property color inactiveBorderColor: "#7F7F7F"
            readonly property color activeBorderColor: "#7F7F7F"
            readonly property string iconSource: "qrc:/icons/checkbox/mark_active_wizard.svg"
            readonly property int fontSize: 12
            readonly property color fontColor: "#7F7F7F"
            readonly property int spacing: 9
        }
        readonly property QtObject sidePanel: QtObject {
            readonly property int sidePanelWidth: 90
            readonly property int delegateHeight: 85
            readonly property int delegateIconSize: 30
            readonly property int delegateOvalSize: 64
            readonly property int delegateColumnSpacing: 12
            readonly property int delegateFontSize: 9
            readonly property int delegateColorAnimationDuration: 300
            readonly property int delegateScaleAnimationDuration: 150
            readonly property color activeTextColor: "white"
            readonly property color inactiveTextColor: colors.darkBlue
            readonly property int indicatorMargin: 3
        }
        readonly property QtObject treeView: QtObject {
            readonly property int contentMargins: 9
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property int levelMargin: 30
            // The least width of a page's tree: the names of the built-in
            // project and the demo contexts fit in it on two lines.
            readonly property int minimumWidth: 250
        }
        readonly property QtObject checkableButton: QtObject {
            readonly property int verticalSpacing: 8
        }
        readonly property QtObject styledTextArea: QtObject {
            readonly property int sideMargin: 12
        }
        readonly property QtObject dateTimeEdit: QtObject {
            readonly property int sideMargin: 6
            readonly property int buttonFontSize: 14
            readonly property int calendarIconSize: 16
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property color buttonFontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
        }
        readonly property QtObject checkableItem: QtObject {
            readonly property int sideMargin: 6
            readonly property int fontSize: 15
            readonly property color fontColor: colors.gray
        }
        readonly property QtObject editItem: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "#F9F9F9"
            readonly property int width: 360
            readonly property int actionButtonWidth: 90
            readonly property int actionButtonHeight: 30
            readonly property int actionButtonSpacing: 24
        }
        readonly property QtObject newObjectPopup: QtObject {
            readonly property int shadowMargins: 15
            readonly property int shadowOffset: 3
            readonly property int width: 360
            readonly property int leftMargin: 21
            readonly property int verticalMargin: 9
            readonly property int itemHeight: 50
            readonly property int topColumnSpacing: 15
            readonly property int topButtonsFontSize: 12
            readonly property int topButtonsSideMargin: 12
            readonly property int headerFontSize: 18
            readonly property color popupButtonsColor: colors.darkBlue
        }
        readonly property QtObject listHeaderItem: QtObject {
            readonly property int iconSize: 20
            readonly property int sideMargin: 11
            readonly property int rowSpacing: 9
            readonly property int heightMargin: 15
            readonly property int fontSize: 17
            readonly property int fontWeight: appStyle.darkMode ? Font.DemiBold : Font.Normal
            readonly property color fontColor: appStyle.darkMode ? appStyle.accent : "white"
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : appStyle.accent
        }
    }

    readonly property QtObject contents: QtObject {
        readonly property QtObject taskInfoContent: QtObject {
            readonly property int itemHeight: 36
            readonly property int repeatIconSize: 18
        }
    }

    readonly property QtObject delegates: QtObject {
        readonly property QtObject calendarNavigationDelegate: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property int height: 48
            readonly property int margin: 12
            readonly property int fontSize: 17
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property int arrowButtonSize: 18
        }
        readonly property QtObject calendarDayDelegate: QtObject {
            readonly property int fontSize: 15
            readonly property color currentDayFontColor: appStyle.accent
            readonly property color currentMonthFontColor: appStyle.darkMode ? "#D8D8D8" : colors.lightGray
            readonly property color differentMonthFontColor: appStyle.darkMode ? "#7F7F7F" : colors.xLightGray
            // The dot of a day with tasks stands out from the day numbers; a
            // day of another month, or with repeating occurrences only, is dimmer.
            readonly property color taskDotColor: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
            readonly property color dimTaskDotColor: Qt.rgba(taskDotColor.r, taskDotColor.g, taskDotColor.b, 0.45)
            readonly property int indicatorSize: 6
            readonly property int indicatorRadius: 21
            readonly property int spacing: 3
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
        }
        readonly property QtObject taskListDelegate: QtObject {
            readonly property int topMargin: 8
            readonly property int sideMargin: 10
            readonly property int sideSpacing: 10
            readonly property int dateTimeSpacing: 3
            readonly property int headerFontSize: 18
            readonly property int fontSize: 12
            readonly property int infoIconSize: 14
            readonly property int memoSwitchWidth: 21
            readonly property int memoSwitchHeight: 15
            readonly property int contextIconWidth: 11
            readonly property int contextIconHeight: 11
            readonly property int arrowIconWidth: 6
            readonly property int arrowIconHeight: 9
            readonly property int heightAnimationDuration: 150
            readonly property int openAnimationDuration: 300
            readonly property int iconsRowLeftMargin: 15
            readonly property int editButtonSize: 13
            readonly property int contextListBorderMargin: 9
            readonly property int contextListBorderRadius: 7
            readonly property int contextListBorderWidth: 1
            readonly property int dueDateBackgroundMargin: 6
            readonly property color dueDateCurrentDateColor: "#d0f8ce"
            readonly property color dueDatePastDateColor: "#fde0dc"
            readonly property int memoButtonSize: 21
            readonly property color memoFontColor: appStyle.darkMode ? "#B1B1B1" : "#4A4A4A"
            readonly property color memoEditorBgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property color completedTaskColor: appStyle.darkMode ? "#7F7F7F" : "#B1B1B1"
            readonly property color taskColor: appStyle.darkMode ? "#f5f5f5" : "#333333"
            readonly property color dateColor: appStyle.darkMode ? "#B1B1B1" : "#333333"
            readonly property int objectChainFlowSpacing: 7
            readonly property int splitterHeight: 2
        }
        readonly property QtObject treeViewDelegate: QtObject {
            readonly property int height: 36
            readonly property int spacing: 9
            readonly property int iconSize: 20
            readonly property int arrowIconWidth: 8
            readonly property int arrowIconHeight: 9
            readonly property int fontSize: 14
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property color bgColorSelected: appStyle.darkMode ? colors.dmMainDarkColor : "#F9F9F9"
        }
        readonly property QtObject projectListDelegate: QtObject {
            readonly property int iconSize: 21
        }
        readonly property QtObject sectionHeaderDelegate: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "#EEEEEE"
            readonly property int fontSize: 14
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            readonly property int height: 30
            readonly property int margins: 9
            readonly property int iconMargin: 14
            readonly property int titleMargin: 39
            readonly property int arrowSize: 10
        }
    }

    readonly property QtObject popups: QtObject {
        readonly property QtObject predefinedObjectsPopup: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "#ededed"
            readonly property int popupWidth: 540
            readonly property int columnSpacing: 20
            readonly property int fontSize: 16
            readonly property color fontColor: appStyle.darkMode ? "#D8D8D8" : "#4a4a4a"
            readonly property int buttonWidth: 200
            readonly property int buttonHeight: 38
            readonly property color buttonBgColor: appStyle.darkMode ? appStyle.accent : "white"
            readonly property color buttonFontColor: appStyle.darkMode ? "white" : appStyle.accent
            readonly property int buttonFontSize: 15
            readonly property int imageWidth: 160
            readonly property int imageHeight: 130
        }
        readonly property QtObject messagePopup: QtObject {
            readonly property color textColor: appStyle.darkMode ? "#D8D8D8" : "black"
            readonly property color buttonBgColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property color buttonFontColor: appStyle.darkMode ? "#D8D8D8" : "black"
        }
        readonly property QtObject treeViewPopup: QtObject {
            readonly property int width: 400
            readonly property int height: 500
            readonly property int searchBarHeight: 48
        }
        readonly property QtObject wizardPopup: QtObject {
            readonly property int radius: 3
            readonly property int headerHeight: 30
            readonly property color headerBgColor: colors.xLightGray
            readonly property int headerTextSize: 12
            readonly property color headerTextColor: colors.gray
            readonly property int descriptionMargins: 24
            readonly property int descriptionColumnSpacing: 21
            readonly property int titleTextSize: 39
            readonly property color titleTextColor: colors.darkBlue
            readonly property int descriptionTextSize: 21
            readonly property color descriptionTextColor: colors.gray
            readonly property int legendTextTopMargin: 30
            readonly property color legendTextColor: colors.lightGray
            readonly property int bottomColumnSpacing: 9
            readonly property int shadowOffset: 1
            readonly property int bottomColumnMargins: 6
            readonly property int imageMargins: 12
            readonly property int navigationButtonFontSize: 15
            readonly property color navigationButtonFontColor: colors.darkBlue
            readonly property int navigationButtonArrowSize: 18
            readonly property int navigationButtonSpacing: 6
            readonly property int navigationPanelHeight: 45
            readonly property int pageRowSpacing: 12
            readonly property int pageCircleSize: 12
            readonly property int pageCircleRadius: 12
            readonly property color pageCircleActiveColor: appStyle.accent
            readonly property color pageCircleInactiveColor: "#EEEEEE"
        }
        readonly property QtObject newTaskPopup: QtObject {
            readonly property int sideMargin: 12
            readonly property int optionButtonsSpacing: 6
            readonly property int optionButtonIconSize: 23
            readonly property int optionButtonFontSize: 7
            readonly property int optionButtonHeight: 60
            readonly property int optionButtonWidth: 64
            readonly property color optionButtonCheckedColor: appStyle.accent
            readonly property color optionButtonColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property color buttonTextColor: appStyle.darkMode ? "#D8D8D8" : appStyle.accent
            readonly property color repetitionTextColor: appStyle.darkMode ? "#D8D8D8" : "#333333"
            readonly property color buttonCheckedTextColor: appStyle.darkMode ? "#D8D8D8" : "white"
            readonly property int comboBoxFontSize: 14
            readonly property color comboBoxFontColor: colors.gray
            readonly property int dateTimeFontSize: 14
            readonly property color dateTimeFontColor: colors.gray
            readonly property int labelFontSize: 12
            readonly property color labelFontColor: appStyle.darkMode ? "#D8D8D8" : colors.gray
            readonly property int columnSpacing: 6
            readonly property int columnLabelMargin: 12
            readonly property int buttonFontSize: 15
        }
    }

    // The main window, its start-up and lock screens and the popups it opens.
    readonly property QtObject shell: QtObject {
        readonly property color windowBgColor: appStyle.darkMode ? colors.dmMainDarkColor : "#FFFFFE"
        readonly property color titleBarColor: appStyle.darkMode ? colors.dmMainLightColor : "#EDEDED"

        readonly property QtObject aboutPopup: QtObject {
            readonly property color textColor: appStyle.darkMode ? "#B1B1B1" : "#4A4A4A"
        }
        readonly property QtObject lockScreen: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainDarkColor : "#F9F9F9"
            readonly property color signatureColor: appStyle.darkMode ? "#B1B1B1" : "#4a4a4a"
        }
        readonly property QtObject checkUpdateWindow: QtObject {
            readonly property color textColor: "black"
        }
        readonly property QtObject dateTimeEditPopup: QtObject {
            readonly property color bgColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property color timeSelectionColor: appStyle.darkMode ? colors.dmMainDarkColor : "#EFEFEF"
        }
        readonly property QtObject messagePopup: QtObject {
            readonly property color focusedButtonTextColor: "white"
            readonly property color cancelButtonColor: "white"
            readonly property color cancelButtonTextColor: "black"
            readonly property color cancelButtonBorderColor: "#C1C1C1"
            readonly property color acceptButtonBorderColor: appStyle.darkMode ? "transparent" : "#C1C1C1"
        }
        readonly property QtObject ratePopup: QtObject {
            readonly property color buttonColor: "white"
            readonly property color buttonBorderColor: "#EEEEEE"
            readonly property color buttonTextColor: "#4A4A4A"
            readonly property color primaryButtonTextColor: "white"
            readonly property color textColor: "#4A4A4A"
        }
        readonly property QtObject reminderPopup: QtObject {
            readonly property color pastNoteColor: "#7F7F7F"
        }
        readonly property QtObject treeViewPopup: QtObject {
            readonly property color searchBarColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property color searchPlaceholderColor: "#B1B1B1"
        }
        readonly property QtObject updateAvailablePopup: QtObject {
            readonly property color textColor: "black"
        }
        readonly property QtObject welcomeWizard: QtObject {
            readonly property color mainColor: appStyle.accent
            readonly property color pageColor: appStyle.darkMode ? colors.dmMainLightColor : "white"
            readonly property color bannerColor: appStyle.darkMode ? colors.dmMainDarkColor : "#B2D7FF"
            readonly property color introTextColor: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
            // The title bar while the welcome is shown, and after it went.
            readonly property color titleBarColor: appStyle.darkMode ? colors.dmMainDarkColor : "white"
            readonly property color closedTitleBarColor: appStyle.darkMode ? colors.dmMainDarkColor : "#EDEDED"
            readonly property color phraseColor: "#efeff4"
            readonly property color phraseRingColor: "#d1d1d6"
            readonly property color chosenPhraseRingColor: "white"
            readonly property color phraseTextColor: "#4a4a4a"
            readonly property color chosenPhraseTextColor: "white"
            readonly property color buttonTextColor: "white"
            readonly property color disabledButtonColor: "#e5e5ea"
            readonly property color disabledButtonTextColor: appStyle.darkMode ? "#B1B1B1" : appStyle.accent
        }
        readonly property QtObject whatsNewPopup: QtObject {
            readonly property color buttonColor: appStyle.accent
            readonly property color buttonTextColor: "white"
        }
    }
}
