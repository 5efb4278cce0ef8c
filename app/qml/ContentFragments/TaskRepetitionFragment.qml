import QtQuick 2.15
import QtQuick.Controls 1.4
import "../Components"

// The repetition of a task: every N days, weeks (optionally on chosen
// weekdays) or months, with the next start and due dates it gives. It reads
// and writes the task's repeat rule and asks its host to move the task's
// dates where a weekly rule needs them.
ExpandableEditItem {
    id: fragment

    // The task's start and due, bound by the host (wall-clock values).
    property var startDateTime
    property var dueDateTime
    readonly property bool isDailyOrWeekly: internal.unit === "d" || internal.unit === "w"
    // "" (none), "d", "w" or "m".
    readonly property string unit: internal.unit
    readonly property alias plusMinusRow: plusMinusRow
    readonly property alias weekDaysRow: weekDaysRow
    readonly property alias repetitionItem: repetitionItem

    signal turnedOn()
    signal startDateTimeUpdated(var dateTime)
    signal dueDateTimeUpdated(var dateTime)

    function getPeriodString() {
        return DateLogic.periodString(internal.unit, plusMinusRow.currentValue, weekDaysRow.selectedDays)
    }

    // Loads a rule; a text that is not a rule (or whose interval is below 1)
    // leaves the repetition off.
    function initWithPeriodString(period) {
        var rule = DateLogic.repeatRule(period)
        if (!rule)
            return
        expanded = true
        chooseUnit(rule.unit)
        plusMinusRow.currentValue = rule.interval
        if (rule.weekdays.length > 0)
            weekDaysRow.selectedDays = rule.weekdays
    }

    // Chooses a unit as its button does.
    function chooseUnit(newUnit) {
        var wasOff = internal.unit === ""
        if (internal.unit === "w" && newUnit !== "w")
            weekDaysRow.selectedDays = []
        internal.unit = newUnit
        plusMinusRow.currentValue = 1
        if (wasOff && newUnit !== "")
            turnedOn()
    }

    // A unit button clicked: "Month" is refused for a date past the 28th.
    function unitClicked(newUnit) {
        chooseUnit(newUnit)
        if (newUnit !== "m")
            return
        var date = DateLogic.isDate(startDateTime) ? startDateTime : dueDateTime
        if (DateLogic.isDate(date) && date.getUTCDate() > 28) {
            showMonthEndWarning()
            monthRefusedTimer.restart()
        }
    }

    function showMonthEndWarning() {
        popupHelper.showMessageDialog(
            qsTr("Warning"),
            qsTr("Unfortunately with monthly repeating tasks it's impossible to set due date to 29, 30 and 31."))
    }

    // After a weekday click the task's dates go to the nearest chosen weekday
    // from today, at the default start and due times; with no weekday left
    // only the due goes to today.
    function weekdayClicked(weekday, checked) {
        var days = weekDaysRow.selectedDays.filter(function(day) { return day !== weekday })
        weekDaysRow.selectedDays = checked ? days.concat([weekday]).sort(function(a, b) { return a - b }) : days
        var day = DateLogic.nearestWeekday(Helper.now(), weekDaysRow.selectedDays)
        internal.movingDates = true
        if (weekDaysRow.selectedDays.length > 0)
            startDateTimeUpdated(WallClock.atTime(day, Settings.defaultStartTime))
        dueDateTimeUpdated(WallClock.atTime(day, Settings.defaultDueTime))
        internal.movingDates = false
    }

    // Keeps the rule and the other date in step with a changed start or due.
    function dateChanged(changed, isStart) {
        // A date this editor moved itself is already in step.
        if (internal.unit === "" || internal.movingDates)
            return
        if (DateLogic.isDate(changed) && changed.getUTCDate() > 28 && internal.unit === "m") {
            showMonthEndWarning()
            chooseUnit("")
        }
        var startSet = DateLogic.isDate(startDateTime)
        var dueSet = DateLogic.isDate(dueDateTime)
        if (!startSet && !dueSet) {
            chooseUnit("")
            return
        }
        var days = weekDaysRow.selectedDays
        if (!startSet || !dueSet || internal.unit !== "w" || days.length === 0)
            return
        if (days.indexOf(DateLogic.wallClockIsoWeekday(changed)) < 0) {
            weekDaysRow.selectedDays = []
            return
        }
        var day = DateLogic.dayOfWallClock(changed)
        internal.movingDates = true
        if (isStart)
            dueDateTimeUpdated(WallClock.atTime(day, Settings.defaultDueTime))
        else
            startDateTimeUpdated(WallClock.atTime(day, Settings.defaultStartTime))
        internal.movingDates = false
    }

    titleText: qsTr("Create a repetition")

    onStartDateTimeChanged: dateChanged(startDateTime, true)
    onDueDateTimeChanged: dateChanged(dueDateTime, false)

    // "Month" shows as chosen for a moment before it falls back.
    Timer {
        id: monthRefusedTimer

        interval: 10
        onTriggered: fragment.chooseUnit("")
    }

    QtObject {
        id: internal

        property string unit: ""
        property bool movingDates: false
    }

    component OptionButton: CheckableButton {
        height: appStyle.contents.taskInfoContent.itemHeight
        fontSize: appStyle.popups.newTaskPopup.labelFontSize
        fontColor: checked ? appStyle.popups.newTaskPopup.buttonCheckedTextColor
                           : appStyle.popups.newTaskPopup.buttonTextColor
    }

    Column {
        width: fragment.width

        Row {
            id: unitRow

            width: parent.width

            Repeater {
                model: [
                    { unit: "", text: qsTr("None") },
                    { unit: "d", text: qsTr("Day") },
                    { unit: "w", text: qsTr("Week") },
                    { unit: "m", text: qsTr("Month") }
                ]

                OptionButton {
                    objectName: "unitButton_" + (modelData.unit || "none")
                    width: unitRow.width / 4
                    text: modelData.text
                    checked: internal.unit === modelData.unit
                    // A click always leaves the button of the chosen unit checked.
                    onClicked: {
                        checked = Qt.binding(function() { return internal.unit === modelData.unit })
                        if (internal.unit !== modelData.unit)
                            fragment.unitClicked(modelData.unit)
                    }
                }
            }
        }

        Item {
            id: plusMinusRow

            property int currentValue: 1

            width: parent.width
            height: appStyle.contents.taskInfoContent.itemHeight
            visible: internal.unit !== ""

            IconButton {
                objectName: "minusButton"
                anchors.left: parent.left
                anchors.leftMargin: appStyle.popups.newTaskPopup.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                size: appStyle.contents.taskInfoContent.repeatIconSize
                inactiveIcon: "image://coloredicon/task/minus.svg"
                onClicked: {
                    if (plusMinusRow.currentValue > 1)
                        plusMinusRow.currentValue -= 1
                }
            }

            Text {
                objectName: "intervalLabel"
                anchors.centerIn: parent
                color: appStyle.popups.newTaskPopup.repetitionTextColor
                font.pixelSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
                text: {
                    var n = plusMinusRow.currentValue
                    if (internal.unit === "d")
                        return qsTr("Every %n day(s)", "", n)
                    if (internal.unit === "w")
                        return qsTr("Every %n week(s)", "", n)
                    if (internal.unit === "m")
                        return qsTr("Every %n month(s)", "", n)
                    return qsTr("No repetition")
                }
            }

            IconButton {
                objectName: "plusButton"
                anchors.right: parent.right
                anchors.rightMargin: appStyle.popups.newTaskPopup.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                size: appStyle.contents.taskInfoContent.repeatIconSize
                inactiveIcon: "image://coloredicon/task/plus.svg"
                onClicked: {
                    if (plusMinusRow.currentValue < 99)
                        plusMinusRow.currentValue += 1
                }
            }
        }

        Row {
            id: weekDaysRow

            // Chosen ISO weekdays, ascending.
            property var selectedDays: []

            width: parent.width
            visible: internal.unit === "w"

            Repeater {
                model: [qsTr("Mon"), qsTr("Tue"), qsTr("Wed"), qsTr("Thu"), qsTr("Fri"), qsTr("Sat"), qsTr("Sun")]

                OptionButton {
                    objectName: "weekdayButton_" + (index + 1)
                    width: weekDaysRow.width / 7
                    text: modelData
                    checked: weekDaysRow.selectedDays.indexOf(index + 1) >= 0
                    onClicked: {
                        var nowChecked = checked
                        checked = Qt.binding(function() { return weekDaysRow.selectedDays.indexOf(index + 1) >= 0 })
                        fragment.weekdayClicked(index + 1, nowChecked)
                    }
                }
            }
        }

        Column {
            id: repetitionItem

            readonly property var nextStartDate: DateLogic.nextDate(fragment.startDateTime, internal.unit,
                                                                    plusMinusRow.currentValue, weekDaysRow.selectedDays)
            readonly property var nextDueDate: DateLogic.nextDate(fragment.dueDateTime, internal.unit,
                                                                  plusMinusRow.currentValue, weekDaysRow.selectedDays)

            x: appStyle.popups.newTaskPopup.sideMargin
            width: parent.width - 2 * x
            topPadding: 6
            bottomPadding: 6
            spacing: 4
            visible: internal.unit !== ""

            Text {
                objectName: "nextStartLabel"
                width: parent.width
                elide: Text.ElideRight
                color: appStyle.popups.newTaskPopup.repetitionTextColor
                font.pixelSize: appStyle.popups.newTaskPopup.labelFontSize
                text: qsTr("Next start date: %1").arg(DateLogic.isDate(repetitionItem.nextStartDate)
                                                      ? Helper.toUtcString(repetitionItem.nextStartDate, Helper.localeName) : "")
            }

            Text {
                objectName: "nextDueLabel"
                width: parent.width
                elide: Text.ElideRight
                color: appStyle.popups.newTaskPopup.repetitionTextColor
                font.pixelSize: appStyle.popups.newTaskPopup.labelFontSize
                text: qsTr("Next due date: %1").arg(DateLogic.isDate(repetitionItem.nextDueDate)
                                                    ? Helper.toUtcString(repetitionItem.nextDueDate, Helper.localeName) : "")
            }
        }
    }
}
