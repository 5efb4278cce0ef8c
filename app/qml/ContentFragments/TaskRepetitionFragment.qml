import QtQuick 2.15
import QtQuick.Controls 1.4
import "../Components"
import com.brenik.managers 1.0

// The repetition of a task: every N days, weeks (optionally on chosen
// weekdays) or months, with the next start and due dates it gives. It reads
// and writes the task's repeat rule and asks its host to move the task's
// dates where a weekly rule needs them.
ExpandableEditItem {
    id: fragment

    // The task's start and due, bound by the host (wall-clock values).
    property var startDateTime
    property var dueDateTime
    readonly property bool isDailyOrWeekly: editor.dailyOrWeekly
    // "" (none), "d", "w" or "m".
    readonly property string unit: editor.unit
    readonly property alias editor: editor
    readonly property alias plusMinusRow: plusMinusRow
    readonly property alias weekDaysRow: weekDaysRow
    readonly property alias repetitionItem: repetitionItem

    signal turnedOn()
    signal startDateTimeUpdated(var dateTime)
    signal dueDateTimeUpdated(var dateTime)

    function getPeriodString() {
        return editor.periodString
    }

    // Loads a rule; a text that is not a rule (or whose interval is below 1)
    // leaves the repetition off.
    function initWithPeriodString(period) {
        if (editor.load(period))
            expanded = true
    }

    titleText: qsTr("Create a repetition")

    RepetitionEditor {
        id: editor

        startDateTime: fragment.startDateTime
        dueDateTime: fragment.dueDateTime
        defaultStartTime: Settings.defaultStartTime
        defaultDueTime: Settings.defaultDueTime
        onTurnedOn: fragment.turnedOn()
        onStartDateTimeUpdated: fragment.startDateTimeUpdated(dateTime)
        onDueDateTimeUpdated: fragment.dueDateTimeUpdated(dateTime)
        onMonthEndRefused: popupHelper.showMessageDialog(
                               qsTr("Warning"),
                               qsTr("Unfortunately with monthly repeating tasks it's impossible to set due date to 29, 30 and 31."))
    }

    // "Month" shows as chosen for a moment before it falls back.
    Timer {
        id: monthRefusedTimer

        interval: 10
        onTriggered: editor.chooseUnit("")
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
                    checked: editor.unit === modelData.unit
                    // A click always leaves the button of the chosen unit checked.
                    onClicked: {
                        checked = Qt.binding(function() { return editor.unit === modelData.unit })
                        if (editor.unit !== modelData.unit && editor.unitClicked(modelData.unit))
                            monthRefusedTimer.restart()
                        // The interval, the weekdays and the next dates come under it.
                        else if (editor.unit !== "")
                            fragment.opened()
                    }
                }
            }
        }

        Item {
            id: plusMinusRow

            property alias currentValue: editor.interval

            width: parent.width
            height: appStyle.contents.taskInfoContent.itemHeight
            visible: editor.unit !== ""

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
                    // One of a unit reads without its number; the plural
                    // forms keep it ("Every 21 weeks").
                    var n = plusMinusRow.currentValue
                    if (editor.unit === "d")
                        return n === 1 ? qsTr("Every day") : qsTr("Every %n day(s)", "", n)
                    if (editor.unit === "w")
                        return n === 1 ? qsTr("Every week") : qsTr("Every %n week(s)", "", n)
                    if (editor.unit === "m")
                        return n === 1 ? qsTr("Every month") : qsTr("Every %n month(s)", "", n)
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
            readonly property alias selectedDays: editor.weekdays

            width: parent.width
            visible: editor.unit === "w"

            Repeater {
                model: [qsTr("Mon"), qsTr("Tue"), qsTr("Wed"), qsTr("Thu"), qsTr("Fri"), qsTr("Sat"), qsTr("Sun")]

                OptionButton {
                    objectName: "weekdayButton_" + (index + 1)
                    width: weekDaysRow.width / 7
                    text: modelData
                    checked: editor.weekdays.indexOf(index + 1) >= 0
                    onClicked: {
                        var nowChecked = checked
                        checked = Qt.binding(function() { return editor.weekdays.indexOf(index + 1) >= 0 })
                        editor.weekdayClicked(index + 1, nowChecked)
                    }
                }
            }
        }

        Column {
            id: repetitionItem

            readonly property var nextStartDate: editor.nextStartDate
            readonly property var nextDueDate: editor.nextDueDate

            x: appStyle.popups.newTaskPopup.sideMargin
            width: parent.width - 2 * x
            topPadding: 6
            bottomPadding: 6
            spacing: 4
            visible: editor.unit !== ""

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
