import QtQuick 2.15
import com.brenik.managers 1.0

// The start and due of a task or project row, and their editing in the date
// popup: the row's controller, which opens the popup at the value's label;
// the row shows the value being edited, and once the popup closes the edit
// goes to the row (edited), unless the start would then be later than the due
// date. The list's roles write the stored dates.
TaskRowController {
    id: editing

    property var startDateTime
    property var dueDateTime
    // The row's list wrapper, or null.
    property Item listItem: null
    // A start shows while there is one, or while one is being chosen.
    readonly property bool startShown: isDate(startDateTime) || editingStart
    readonly property bool storedShown: listItem !== null && !editingStart && !editingDue
    readonly property string shownStartText: storedShown ? listItem.startTextRole : startText
    readonly property string shownDueText: storedShown ? listItem.dueTextRole : dueText
    readonly property int shownDueState: storedShown ? listItem.dueStateRole : dueState

    // The controller writes the dates being edited, and those of a row outside a list.
    start: storedShown ? undefined : editingStart ? editedValue : startDateTime
    due: storedShown ? undefined : editingDue ? editedValue : dueDateTime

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
            var time = WallClock.timeOf(isStartDate ? Settings.defaultStartTime : Settings.defaultDueTime)
            popup.initTimeEdit(time.hours, time.minutes)
        }
        // Under the label; above it where the popup would pass the area's bottom.
        var area = popup.parent
        var place = Placement.underOrAbove(label.mapToItem(area, 0, 1.05 * label.height),
                                           label.mapToItem(area, 0, 0).y - 0.01 * popup.popupHeight,
                                           popup.popupHeight, area.height)
        popup.moveTo(place.x, place.y)
        beginEdit(isStartDate, value)
        popup.dateTimeChanged.connect(function() { editing.editedValue = popup.dateTime })
        popup.aboutToBeDestroyed.connect(function() {
            if (!editing.finishEdit(editing.startDateTime, editing.dueDateTime))
                popupHelper.showMessageDialog(qsTr("Save Error"),
                                              qsTr("Due Date can't be earlier than Start Date. Please correct the dates."))
        })
    }
}
