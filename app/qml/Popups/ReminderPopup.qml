import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"

// The reminder choices for a task's start or due time: one row per reminder
// type, each offered only while its moment is still ahead, and a row that
// clears them all. A time already past shows a note instead.
Popup {
    id: popup

    // The wall-clock value the reminders refer to; undefined for none.
    property var dateTime
    property string dateType: "START"
    readonly property alias popupWidth: column.width
    readonly property alias popupHeight: column.height
    // Laid out at once by whoever places the popup: which rows show follows
    // the time, and the popup is placed by the height they give.
    readonly property alias layout: column
    readonly property alias frame: frame
    // The check rows, by reminder type.
    readonly property alias checkRows: rows
    // The rows' moment of reference, read from the clock when the time is set.
    readonly property var now: internal.now
    readonly property bool timePassed: DateLogic.isDate(dateTime)
                                       && DateLogic.localMoment(dateTime).getTime() < now.getTime()

    signal initCheckboxesFromArray(var array)
    signal reminderAdded(int type)
    signal reminderRemoved(int type)

    function moveTo(x, y) {
        internal.wishedX = x
        internal.wishedY = y
    }

    destroyOnClick: true
    objectName: "ReminderPopup"

    onDateTimeChanged: internal.now = Helper.now()
    Component.onCompleted: internal.now = Helper.now()

    onInitCheckboxesFromArray: {
        for (var type = 0; type < rows.count; ++type)
            rows.itemAt(type).checked = array.indexOf(type) >= 0
    }

    QtObject {
        id: internal

        property var now: new Date(0)
        property real wishedX: 0
        property real wishedY: 0
    }

    Item {
        id: frame

        // Inside the window whatever height the rows give, also when the
        // window is made smaller.
        x: Math.max(0, Math.min(internal.wishedX, popup.width - width - 10))
        y: Math.max(10, Math.min(internal.wishedY, popup.height - height - 10))
        width: column.width
        height: column.height

        BorderImage {
            anchors.fill: parent
            anchors.margins: -4
            source: appStyle.darkMode ? "qrc:/icons/popup/bg_dark.png" : "qrc:/icons/popup/bg_white.png"
            border { left: 5; top: 5; right: 5; bottom: 5 }
        }

        // Clicks on the popup stay in it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }

        Column {
            id: column

            width: 270

            Item {
                width: column.width
                height: note.height + 40
                visible: popup.timePassed

                Text {
                    id: note

                    objectName: "pastNote"
                    anchors.centerIn: parent
                    width: column.width * 0.7
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: appStyle.shell.reminderPopup.pastNoteColor
                    font.pixelSize: 14
                    text: popup.dateType === "START"
                          ? qsTr("This task is already started so we can't set a reminder for the start date")
                          : qsTr("This task is overdue so we can't set a reminder")
                }
            }

            Repeater {
                id: rows

                model: 9

                CheckBoxEditItem {
                    readonly property bool available: WallClock.reminderAvailable(index, popup.dateTime, popup.now)

                    width: column.width
                    visible: DateLogic.isDate(popup.dateTime) && !popup.timePassed
                    enabled: available
                    opacity: available ? 1 : 0.6
                    titleText: ReminderTitles.title(index, popup.dateType === "START")
                    onClicked: {
                        if (checked)
                            popup.reminderAdded(index)
                        else
                            popup.reminderRemoved(index)
                    }
                }
            }

            TextButton {
                objectName: "clearRemindersButton"
                x: appStyle.components.expandableEditItem.sideMargin
                width: column.width - 2 * x
                height: appStyle.fragments.dateTimeFragment.height
                visible: DateLogic.isDate(popup.dateTime) && !popup.timePassed
                text: qsTr("Clear reminders")
                iconSource: "qrc:/icons/reminders/remove.svg"
                iconSize: 14
                fontSize: appStyle.components.expandableEditItem.fontSize
                fontColor: appStyle.components.expandableEditItem.fontColor
                onClicked: {
                    for (var type = 0; type < rows.count; ++type) {
                        var item = rows.itemAt(type)
                        if (item.checked) {
                            item.checked = false
                            popup.reminderRemoved(type)
                        }
                    }
                }
            }
        }
    }
}
