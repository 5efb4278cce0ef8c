import QtQuick 2.15
import com.brenik.managers 1.0

// The start and due of a task or project row, and their editing in the date
// popup: the popup opens at the value's label, the row shows the value being
// edited, and once the popup closes the edit goes to the row (edited), unless
// the start would then be later than the due date. The list's roles write the
// stored dates; the controller writes those being edited, and those of a row
// outside a list.
QtObject {
    id: editing

    property var startDateTime
    property var dueDateTime
    // The row's list wrapper, or null.
    property Item listItem: null
    property bool startPopupOpen: false
    property bool duePopupOpen: false
    // The values being edited in an open popup (null while none is open).
    property var tempStartDateTime: null
    property var tempDueDateTime: null
    readonly property var shownStart: startPopupOpen ? tempStartDateTime : startDateTime
    readonly property var shownDue: duePopupOpen ? tempDueDateTime : dueDateTime
    // A start shows while there is one, or while one is being chosen.
    readonly property bool startShown: isDate(startDateTime) || startPopupOpen
    readonly property bool storedShown: listItem !== null && !startPopupOpen && !duePopupOpen
    readonly property string startText: storedShown ? listItem.startTextRole : controller.startText
    readonly property string dueText: storedShown ? listItem.dueTextRole : controller.dueText
    readonly property int dueState: storedShown ? listItem.dueStateRole : controller.dueState
    readonly property TaskRowController controller: TaskRowController {
        start: editing.storedShown ? undefined : editing.shownStart
        due: editing.storedShown ? undefined : editing.shownDue
    }

    // The start (isStartDate) or due date becomes value (undefined: removed).
    signal edited(bool isStartDate, var value)

    function isDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    // The settings' time of day for a new start or due date, as [hours, minutes].
    function defaultTime(isStartDate) {
        var time = WallClock.timeOf(isStartDate ? Settings.defaultStartTime : Settings.defaultDueTime)
        return [time.hours, time.minutes]
    }

    function open(isStartDate, label) {
        var popup = popupHelper.showDateTimeEditPopup()
        if (!popup)
            return
        popup.destroyOnClick = true
        var value = isStartDate ? startDateTime : dueDateTime
        if (isDate(value)) {
            popup.selectedDate = new Date(value.getUTCFullYear(), value.getUTCMonth(), value.getUTCDate())
            popup.initTimeEdit(value.getUTCHours(), value.getUTCMinutes())
        } else {
            var time = defaultTime(isStartDate)
            popup.initTimeEdit(time[0], time[1])
        }
        // Under the label; above it where the popup would pass the area's bottom.
        var area = popup.parent
        var place = Placement.underOrAbove(label.mapToItem(area, 0, 1.05 * label.height),
                                           label.mapToItem(area, 0, 0).y - 0.01 * popup.popupHeight,
                                           popup.popupHeight, area.height)
        popup.moveTo(place.x, place.y)
        if (isStartDate) {
            tempStartDateTime = value
            startPopupOpen = true
        } else {
            tempDueDateTime = value
            duePopupOpen = true
        }
        popup.dateTimeChanged.connect(function() {
            if (isStartDate)
                editing.tempStartDateTime = popup.dateTime
            else
                editing.tempDueDateTime = popup.dateTime
        })
        popup.aboutToBeDestroyed.connect(function() {
            editing.finish(isStartDate, isStartDate ? editing.tempStartDateTime : editing.tempDueDateTime)
        })
    }

    function finish(isStartDate, value) {
        startPopupOpen = false
        duePopupOpen = false
        tempStartDateTime = null
        tempDueDateTime = null
        var start = isStartDate ? value : startDateTime
        var due = isStartDate ? dueDateTime : value
        if (isDate(start) && isDate(due) && start.getTime() > due.getTime()) {
            popupHelper.showMessageDialog(qsTr("Save Error"),
                                          qsTr("Due Date can't be earlier than Start Date. Please correct the dates."))
            return
        }
        edited(isStartDate, isDate(value) ? value : undefined)
    }
}
