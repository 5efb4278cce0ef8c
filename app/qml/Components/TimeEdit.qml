import QtQuick 2.15

// An hours and minutes editor, with an AM/PM field where the locale writes
// times in the 12-hour form. Each field takes the arrow keys, digits typed
// one after the other and the wheel; two small buttons step the focused field.
FocusScope {
    id: timeEdit

    // The hours of the day (0-23) and the minutes the fields show.
    readonly property int hours: {
        var shown = parseInt(hoursField.text, 10)
        if (!twelveHourForm)
            return shown
        if (ampmField.text === "AM")
            return shown === 12 ? 0 : shown
        return shown === 12 ? 12 : shown + 12
    }
    readonly property int mins: parseInt(minsField.text, 10)
    readonly property string time24String: hours + ":" + mins
    readonly property string text: hoursField.text + ":" + minsField.text + (twelveHourForm ? " " + ampmField.text : "")
    property color timeSelectionColor: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#EFEFEF"
    property color backgroundColor: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"
    readonly property real contentWidth: content.width
    property bool twelveHourForm: Qt.locale(Helper.localeName).timeFormat(Locale.ShortFormat).indexOf("AP") >= 0

    readonly property alias hoursField: hoursField
    readonly property alias minsField: minsField
    readonly property alias ampmField: ampmField

    function init(hours, mins) {
        hoursTimer.stop()
        minsTimer.stop()
        if (twelveHourForm) {
            hoursField.text = String(hours > 12 ? hours - 12 : hours)
            ampmField.text = hours >= 12 ? "PM" : "AM"
        } else {
            hoursField.text = String(hours)
        }
        minsField.text = twoDigits(mins)
    }

    function clearFocus() {
        hoursField.focus = false
        minsField.focus = false
        ampmField.focus = false
    }

    function twoDigits(value) {
        return value < 10 ? "0" + value : String(value)
    }

    // Steps the focused field by one (+1 or -1), as the wheel does.
    function stepFocusedField(step) {
        if (ampmField.activeFocus) {
            switchAmPm()
            return
        }
        if (hoursField.activeFocus)
            stepHours(step)
        else
            stepMinutes(step)
    }

    function stepHours(step) {
        var value = parseInt(hoursField.text, 10) + step
        var lowest = twelveHourForm ? 1 : 0
        var highest = twelveHourForm ? 12 : 23
        hoursField.text = String(Math.max(lowest, Math.min(highest, value)))
    }

    function stepMinutes(step) {
        minsTimer.stop()
        var value = parseInt(minsField.text, 10) + step
        minsField.text = twoDigits(Math.max(0, Math.min(59, value)))
    }

    function switchAmPm() {
        ampmField.text = ampmField.text === "AM" ? "PM" : "AM"
    }

    function typeHoursDigit(digit) {
        var current = parseInt(hoursField.text, 10)
        if (!hoursTimer.running) {
            if (twelveHourForm && digit === 0)
                return
            hoursField.text = String(digit)
            hoursTimer.restart()
            return
        }
        var joined = current * 10 + digit
        var fits = twelveHourForm ? (joined >= 10 && joined <= 12) : (joined >= 10 && joined <= 23)
        if (fits)
            hoursField.text = String(joined)
        else if (twelveHourForm ? digit !== 0 : current <= 2)
            hoursField.text = String(digit)
        else
            return
        hoursTimer.restart()
    }

    function typeMinutesDigit(digit) {
        if (minsTimer.running && minsField.text.length === 1 && parseInt(minsField.text, 10) <= 5) {
            minsField.text = minsField.text + digit
            minsTimer.stop()
            return
        }
        minsField.text = String(digit)
        minsTimer.restart()
    }

    function focusHoursFirst() {
        if (!hoursField.activeFocus && !minsField.activeFocus && !ampmField.activeFocus)
            hoursField.forceActiveFocus()
    }

    implicitWidth: content.width
    implicitHeight: 23

    Timer {
        id: hoursTimer

        objectName: "hoursTimer"
        interval: 1000
    }

    Timer {
        id: minsTimer

        interval: 1000
        onTriggered: {
            if (minsField.text.length === 1)
                minsField.text = "0" + minsField.text
        }
    }

    Rectangle {
        anchors.fill: parent
        color: timeEdit.backgroundColor
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: {
            if (wheel.angleDelta.y < 0)
                timeEdit.stepFocusedField(-1)
            else if (wheel.angleDelta.y > 0)
                timeEdit.stepFocusedField(1)
        }
    }

    Row {
        id: content

        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        TimeEditFocusItem {
            id: hoursField

            objectName: "hoursField"
            // Midnight until a form gives its time: set here rather than when
            // the editor is completed, which may come after the form's init.
            text: "0"
            selectionColor: timeEdit.timeSelectionColor
            focus: true
            Keys.onPressed: {
                if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
                    timeEdit.typeHoursDigit(event.key - Qt.Key_0)
                } else if (event.key === Qt.Key_Up) {
                    timeEdit.stepHours(1)
                } else if (event.key === Qt.Key_Down) {
                    timeEdit.stepHours(-1)
                } else if (event.key === Qt.Key_Left) {
                    if (timeEdit.twelveHourForm)
                        ampmField.forceActiveFocus()
                    else
                        minsField.forceActiveFocus()
                } else if (event.key === Qt.Key_Right || event.key === Qt.Key_Tab) {
                    minsField.forceActiveFocus()
                } else {
                    return
                }
                event.accepted = true
            }
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            font.pixelSize: 14
            color: appStyle.darkMode ? "#D8D8D8" : "#4A4A4A"
        }

        TimeEditFocusItem {
            id: minsField

            objectName: "minsField"
            text: "00"
            selectionColor: timeEdit.timeSelectionColor
            Keys.onPressed: {
                if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
                    timeEdit.typeMinutesDigit(event.key - Qt.Key_0)
                } else if (event.key === Qt.Key_Up) {
                    timeEdit.stepMinutes(1)
                } else if (event.key === Qt.Key_Down) {
                    timeEdit.stepMinutes(-1)
                } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Backtab) {
                    hoursField.forceActiveFocus()
                } else if (event.key === Qt.Key_Right || event.key === Qt.Key_Tab) {
                    if (timeEdit.twelveHourForm)
                        ampmField.forceActiveFocus()
                    else if (event.key === Qt.Key_Right)
                        hoursField.forceActiveFocus()
                    else
                        return
                } else {
                    return
                }
                event.accepted = true
            }
        }

        TimeEditFocusItem {
            id: ampmField

            objectName: "ampmField"
            visible: timeEdit.twelveHourForm
            width: 30
            text: "AM"
            selectionColor: timeEdit.timeSelectionColor
            Keys.onPressed: {
                if (event.key === Qt.Key_A) {
                    text = "AM"
                } else if (event.key === Qt.Key_P) {
                    text = "PM"
                } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                    timeEdit.switchAmPm()
                } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Backtab) {
                    minsField.forceActiveFocus()
                } else if (event.key === Qt.Key_Right) {
                    hoursField.forceActiveFocus()
                } else {
                    return
                }
                event.accepted = true
            }
        }

        Item {
            width: timeEdit.twelveHourForm ? 8 : 4
            height: 1
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            IconButton {
                objectName: "downButton"
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                mouseAreaMargins: -5
                inactiveIcon: "qrc:/icons/timeedit/down_gray.svg"
                onClicked: {
                    timeEdit.focusHoursFirst()
                    timeEdit.stepFocusedField(-1)
                }
            }

            IconButton {
                objectName: "upButton"
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                mouseAreaMargins: -5
                inactiveIcon: "qrc:/icons/timeedit/up_gray.svg"
                onClicked: {
                    timeEdit.focusHoursFirst()
                    timeEdit.stepFocusedField(1)
                }
            }
        }
    }
}
