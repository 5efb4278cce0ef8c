import QtQuick 2.15
import com.brenik.managers 1.0

// An hours and minutes editor, with an AM/PM field where the locale writes
// times in the 12-hour form. Each field takes the arrow keys, digits typed
// one after the other and the wheel; two small buttons step the focused field.
FocusScope {
    id: timeEdit

    // The hours of the day (0-23) and the minutes the fields show.
    readonly property int hours: fields.hours
    readonly property int mins: fields.mins
    readonly property string time24String: fields.time24String
    readonly property string text: fields.text
    property color timeSelectionColor: appStyle.controls.timeFieldSelection
    property color backgroundColor: appStyle.controls.surface
    readonly property real contentWidth: content.width
    property bool twelveHourForm: Qt.locale(Helper.localeName).timeFormat(Locale.ShortFormat).indexOf("AP") >= 0
    readonly property bool fieldFocused: hoursField.activeFocus || minsField.activeFocus || ampmField.activeFocus

    readonly property alias hoursField: hoursField
    readonly property alias minsField: minsField
    readonly property alias ampmField: ampmField

    function init(hours, mins) {
        hoursTimer.stop()
        minsTimer.stop()
        fields.init(hours, mins)
    }

    function clearFocus() {
        hoursField.focus = false
        minsField.focus = false
        ampmField.focus = false
    }

    // Steps the focused field by one (+1 or -1), as the wheel does.
    function stepFocusedField(step) {
        if (ampmField.activeFocus) {
            fields.switchAmPm()
        } else if (hoursField.activeFocus) {
            fields.stepHours(step)
        } else {
            minsTimer.stop()
            fields.stepMinutes(step)
        }
    }

    implicitWidth: content.width
    implicitHeight: 23

    TimeFields {
        id: fields

        twelveHourForm: timeEdit.twelveHourForm
    }

    Timer {
        id: hoursTimer

        objectName: "hoursTimer"
        interval: 1000
    }

    Timer {
        id: minsTimer

        interval: 1000
        onTriggered: fields.padMinutes()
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
            text: fields.hoursText
            selectionColor: timeEdit.timeSelectionColor
            focus: true
            Keys.onPressed: {
                if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
                    if (fields.typeHoursDigit(event.key - Qt.Key_0, hoursTimer.running))
                        hoursTimer.restart()
                } else if (event.key === Qt.Key_Up) {
                    fields.stepHours(1)
                } else if (event.key === Qt.Key_Down) {
                    fields.stepHours(-1)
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
            color: appStyle.controls.bodyText
        }

        TimeEditFocusItem {
            id: minsField

            objectName: "minsField"
            text: fields.minsText
            selectionColor: timeEdit.timeSelectionColor
            Keys.onPressed: {
                if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
                    if (fields.typeMinutesDigit(event.key - Qt.Key_0, minsTimer.running))
                        minsTimer.restart()
                    else
                        minsTimer.stop()
                } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                    minsTimer.stop()
                    fields.stepMinutes(event.key === Qt.Key_Up ? 1 : -1)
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
            text: fields.ampmText
            selectionColor: timeEdit.timeSelectionColor
            Keys.onPressed: {
                if (event.key === Qt.Key_A || event.key === Qt.Key_P) {
                    fields.setAfternoon(event.key === Qt.Key_P)
                } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                    fields.switchAmPm()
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
                    if (!timeEdit.fieldFocused)
                        hoursField.forceActiveFocus()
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
                    if (!timeEdit.fieldFocused)
                        hoursField.forceActiveFocus()
                    timeEdit.stepFocusedField(1)
                }
            }
        }
    }
}
