import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"
import "qrc:/ContentFragments"

// The repetition editor: rules read and written back, the controls that
// build them, the dates it asks its host to move, the next dates it shows and
// the refusal of monthly repetition past the 28th. The clock is fixed; the
// test also runs in other zones and locales (see the CMake list).
ZrTestCase {
    id: testCase

    name: "TaskRepetitionFragment"

    property string savedLanguage

    function initTestCase() {
        savedLanguage = Settings.applicationLanguage
        Settings.applicationLanguage = Qt.locale().name.substring(0, 2)
        GuiManager.reloadTranslations()
    }

    function cleanupTestCase() {
        Settings.applicationLanguage = savedLanguage
        GuiManager.reloadTranslations()
    }

    function cleanup() {
        var open = popupHelper.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        TestClock.reset()
        Settings.applicationColor = "#3F51B5"
        checkWarnings()
    }

    function utc(year, month, day, hours, minutes) {
        return new Date(Date.UTC(year, month - 1, day, hours, minutes))
    }

    function time(text) {
        return WallClock.timeOf(text)
    }

    // A host that keeps the dates the editor asks for and lists its signals.
    Component {
        id: hostComponent

        Item {
            property var start
            property var due
            property int turnedOnCount: 0
            property var requests: []
            readonly property alias fragment: fragment

            width: 360
            height: 400

            TaskRepetitionFragment {
                id: fragment

                startDateTime: parent.start
                dueDateTime: parent.due
                onTurnedOn: parent.turnedOnCount++
                onStartDateTimeUpdated: {
                    parent.requests.push({ start: dateTime })
                    parent.start = dateTime
                }
                onDueDateTimeUpdated: {
                    parent.requests.push({ due: dateTime })
                    parent.due = dateTime
                }
            }
        }
    }

    function createHost(start, due) {
        var host = createTemporaryObject(hostComponent, testCase, { start: start, due: due })
        verify(host)
        return host
    }

    function click(host, name) {
        var button = findChild(host.fragment, name)
        verify(button, name)
        host.fragment.expanded = true
        // The rows below a control move as controls show and hide.
        for (var item = button.parent; item; item = item.parent) {
            if (item.forceLayout)
                item.forceLayout()
        }
        mouseClick(button)
    }

    // Until the user changes the repetition, the rule is written back exactly
    // as it was loaded; a rule that cannot be read shows as none.
    function test_rules_data() {
        return [
            { tag: "weekly on three days", rule: "w;1;1,3,5", unit: "w", n: 1, days: [1, 3, 5], written: "w;1;1,3,5" },
            { tag: "every two days", rule: "d;2", unit: "d", n: 2, days: [], written: "d;2" },
            { tag: "unknown unit shows no repetition", rule: "x;4", unit: "", n: 1, days: [], written: "x;4" },
            { tag: "every three months", rule: "m;3", unit: "m", n: 3, days: [], written: "m;3" },
            { tag: "every other week", rule: "w;2", unit: "w", n: 2, days: [], written: "w;2" },
            { tag: "weekdays out of order", rule: "w;1;7,1", unit: "w", n: 1, days: [1, 7], written: "w;1;7,1" },
            { tag: "weekdays twice and zero-padded", rule: "w;1;1,01,05", unit: "w", n: 1, days: [1, 5], written: "w;1;1,01,05" },
            { tag: "largest interval", rule: "d;99", unit: "d", n: 99, days: [], written: "d;99" },
            { tag: "empty", rule: "", unit: "", n: 1, days: [], written: "" },
            { tag: "no semicolon", rule: "weekly", unit: "", n: 1, days: [], written: "weekly" },
            { tag: "interval 0 refused", rule: "d;0", unit: "", n: 1, days: [], written: "d;0" },
            { tag: "negative interval refused", rule: "w;-2;1", unit: "", n: 1, days: [], written: "w;-2;1" },
            { tag: "unreadable interval refused", rule: "m;x", unit: "", n: 1, days: [], written: "m;x" },
        ]
    }

    function test_rules(data) {
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        var fragment = host.fragment
        fragment.initWithPeriodString(data.rule)
        compare(fragment.unit, data.unit)
        compare(fragment.plusMinusRow.currentValue, data.n)
        compare(fragment.weekDaysRow.selectedDays, data.days)
        compare(fragment.getPeriodString(), data.written)
        compare(fragment.expanded, data.unit !== "")
        compare(fragment.isDailyOrWeekly, data.unit === "d" || data.unit === "w")
        compare(host.turnedOnCount, data.unit !== "" ? 1 : 0)
        for (var day = 1; day <= 7; ++day)
            compare(findChild(fragment, "weekdayButton_" + day).checked, data.days.indexOf(day) >= 0)
    }

    // Rules built with the controls.
    function test_buildWithControls() {
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        var fragment = host.fragment
        compare(fragment.getPeriodString(), "")
        verify(findChild(fragment, "unitButton_none").checked)

        click(host, "unitButton_w")
        compare(host.turnedOnCount, 1)
        click(host, "weekdayButton_7")
        click(host, "weekdayButton_1")
        compare(fragment.weekDaysRow.selectedDays, [1, 7])
        compare(fragment.getPeriodString(), "w;1;1,7")
        click(host, "plusButton")
        compare(fragment.getPeriodString(), "w;2;1,7")
        click(host, "weekdayButton_7")
        compare(fragment.getPeriodString(), "w;2;1")

        // Another unit starts again at 1 and drops the weekdays.
        click(host, "unitButton_d")
        compare(fragment.getPeriodString(), "d;1")
        compare(fragment.weekDaysRow.selectedDays, [])
        verify(!findChild(fragment, "weekdayButton_1").checked)
        compare(host.turnedOnCount, 1)

        // Clicking the chosen unit again keeps it.
        click(host, "unitButton_d")
        verify(findChild(fragment, "unitButton_d").checked)
        compare(fragment.getPeriodString(), "d;1")

        click(host, "unitButton_none")
        compare(fragment.getPeriodString(), "")
        verify(!findChild(fragment, "plusMinusRow") || !fragment.plusMinusRow.visible)
    }

    function test_intervalBounds() {
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        var fragment = host.fragment
        fragment.initWithPeriodString("d;1")
        click(host, "minusButton")
        compare(fragment.plusMinusRow.currentValue, 1)
        fragment.initWithPeriodString("d;98")
        click(host, "plusButton")
        click(host, "plusButton")
        compare(fragment.plusMinusRow.currentValue, 99)
        click(host, "minusButton")
        compare(fragment.getPeriodString(), "d;98")
    }

    // The unchosen units and weekdays are written in the accent colour the
    // user picked.
    function test_buttonsTakeTheAccent() {
        Settings.applicationColor = "#D81B60"
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        host.fragment.initWithPeriodString("w;1;1")
        var names = ["unitButton_none", "unitButton_d", "unitButton_m", "weekdayButton_2", "weekdayButton_7"]
        for (var i = 0; i < names.length; ++i) {
            var button = findChild(host.fragment, names[i])
            verify(!button.checked, names[i])
            verify(Qt.colorEqual(button.fontColor, "#D81B60"), names[i] + " is " + button.fontColor)
        }
    }

    function test_intervalLabel_data() {
        var russian = Qt.locale().name === "ru_RU"
        return [
            { tag: "one day", rule: "d;1", text: russian ? "Каждый день" : "Every day" },
            { tag: "three days", rule: "d;3", text: russian ? "Каждые 3 дня" : "Every 3 days" },
            { tag: "one week", rule: "w;1", text: russian ? "Каждую неделю" : "Every week" },
            { tag: "twenty-one weeks", rule: "w;21", text: russian ? "Каждую 21 неделю" : "Every 21 weeks" },
            { tag: "five weeks", rule: "w;5", text: russian ? "Каждые 5 недель" : "Every 5 weeks" },
            { tag: "one month", rule: "m;1", text: russian ? "Каждый месяц" : "Every month" },
            { tag: "thirty-one days", rule: "d;31", text: russian ? "Каждый 31 день" : "Every 31 days" },
            { tag: "twelve months", rule: "m;12", text: russian ? "Каждые 12 месяцев" : "Every 12 months" },
        ]
    }

    function test_intervalLabel(data) {
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        host.fragment.initWithPeriodString(data.rule)
        compare(findChild(host.fragment, "intervalLabel").text, data.text)
    }

    function test_weekdayOffset_data() {
        return [
            { tag: "Thursday, Monday and Tuesday chosen", today: 4, days: [1, 2], offset: 4 },
            { tag: "Thursday chosen", today: 4, days: [4], offset: 0 },
            { tag: "Thursday, Friday and Saturday chosen", today: 4, days: [5, 6], offset: 1 },
            { tag: "Wednesday, Monday chosen", today: 3, days: [1], offset: 5 },
            { tag: "Sunday, Monday chosen", today: 7, days: [1], offset: 1 },
            { tag: "Sunday chosen on Sunday", today: 7, days: [7], offset: 0 },
            { tag: "Monday, Sunday chosen", today: 1, days: [7], offset: 6 },
        ]
    }

    function test_weekdayOffset(data) {
        compare(DateLogic.weekdayOffset(data.today, data.days), data.offset)
    }

    // A weekday click moves the dates from today's local weekday, also late
    // in the evening when the UTC date is already the next day (western
    // zones) or still the day before (eastern ones).
    function test_weekdayClickMovesTheDates_data() {
        return [
            { tag: "Thursday morning", now: new Date(2026, 2, 19, 9, 0), clicks: [1, 2], day: [2026, 3, 23] },
            { tag: "Thursday late evening", now: new Date(2026, 2, 19, 23, 30), clicks: [1, 2], day: [2026, 3, 23] },
            { tag: "Thursday just after midnight", now: new Date(2026, 2, 19, 0, 20), clicks: [4], day: [2026, 3, 19] },
            { tag: "Saturday late evening, Sunday chosen", now: new Date(2026, 2, 21, 23, 30), clicks: [7], day: [2026, 3, 22] },
            { tag: "before the spring change", now: new Date(2026, 2, 7, 22, 0), clicks: [7], day: [2026, 3, 8] },
        ]
    }

    function test_weekdayClickMovesTheDates(data) {
        TestClock.set(data.now)
        var host = createHost(utc(2026, 3, 2, 8, 0), utc(2026, 3, 2, 18, 0))
        host.fragment.initWithPeriodString("w;1")
        for (var i = 0; i < data.clicks.length; ++i)
            click(host, "weekdayButton_" + data.clicks[i])
        var start = time(Settings.defaultStartTime)
        var due = time(Settings.defaultDueTime)
        compare(host.start.getTime(), utc(data.day[0], data.day[1], data.day[2], start.hours, start.minutes).getTime())
        compare(host.due.getTime(), utc(data.day[0], data.day[1], data.day[2], due.hours, due.minutes).getTime())
    }

    // Unticking the last weekday sets the due to today at the default time
    // and leaves the start alone.
    function test_lastWeekdayUnticked() {
        TestClock.set(new Date(2026, 2, 19, 9, 0))
        var host = createHost(utc(2026, 3, 23, 8, 0), utc(2026, 3, 23, 18, 0))
        host.fragment.initWithPeriodString("w;1;1")
        click(host, "weekdayButton_1")
        var due = time(Settings.defaultDueTime)
        compare(host.due.getTime(), utc(2026, 3, 19, due.hours, due.minutes).getTime())
        compare(host.start.getTime(), utc(2026, 3, 23, 8, 0).getTime())
    }

    function test_nextDates_data() {
        return [
            { tag: "every two days", unit: "d", n: 2, days: [], from: utc(2026, 3, 16, 9, 0), next: utc(2026, 3, 18, 9, 0) },
            { tag: "across the New York spring change", unit: "d", n: 1, days: [], from: utc(2026, 3, 7, 2, 30), next: utc(2026, 3, 8, 2, 30) },
            { tag: "across the European autumn change", unit: "d", n: 1, days: [], from: utc(2026, 10, 24, 2, 30), next: utc(2026, 10, 25, 2, 30) },
            { tag: "every week", unit: "w", n: 1, days: [], from: utc(2026, 3, 16, 9, 0), next: utc(2026, 3, 23, 9, 0) },
            { tag: "every three weeks", unit: "w", n: 3, days: [], from: utc(2026, 3, 16, 9, 0), next: utc(2026, 4, 6, 9, 0) },
            { tag: "every month", unit: "m", n: 1, days: [], from: utc(2026, 1, 15, 9, 0), next: utc(2026, 2, 15, 9, 0) },
            { tag: "every two months over a year end", unit: "m", n: 2, days: [], from: utc(2026, 11, 20, 9, 0), next: utc(2027, 1, 20, 9, 0) },
            { tag: "Monday, every two weeks, from Monday", unit: "w", n: 2, days: [1], from: utc(2026, 3, 16, 9, 0), next: utc(2026, 3, 30, 9, 0) },
            { tag: "Monday only, from Tuesday", unit: "w", n: 2, days: [1], from: utc(2026, 3, 17, 9, 0), next: undefined },
            { tag: "Monday and Thursday, from Monday", unit: "w", n: 1, days: [1, 4], from: utc(2026, 3, 16, 9, 0), next: utc(2026, 3, 19, 9, 0) },
            { tag: "Monday and Thursday, from Thursday", unit: "w", n: 1, days: [1, 4], from: utc(2026, 3, 19, 9, 0), next: utc(2026, 3, 23, 9, 0) },
            { tag: "Sunday, from Sunday late", unit: "w", n: 1, days: [7], from: utc(2026, 3, 22, 23, 30), next: utc(2026, 3, 29, 23, 30) },
        ]
    }

    function test_nextDates(data) {
        var host = createHost(data.from, data.from)
        host.fragment.initWithPeriodString(DateLogic.periodString(data.unit, data.n, data.days))
        var item = host.fragment.repetitionItem
        if (data.next === undefined) {
            compare(item.nextStartDate, undefined)
            compare(item.nextDueDate, undefined)
            compare(findChild(host.fragment, "nextDueLabel").text.indexOf(":") >= 0, true)
        } else {
            compare(item.nextStartDate.getTime(), data.next.getTime())
            compare(item.nextDueDate.getTime(), data.next.getTime())
            compare(findChild(host.fragment, "nextDueLabel").text.length > findChild(host.fragment, "nextDueLabel").text.indexOf(":") + 2, true)
        }
    }

    function messageTitle() {
        var popup = popupHelper.getCurrentPopup()
        return popup && popup.objectName === "MessagePopup" ? popup.titleText : ""
    }

    // Choosing "Month" for a task due past the 28th warns and falls back to
    // no repetition; the 28th is fine.
    function test_monthChoiceRefusedPastThe28th_data() {
        return [
            { tag: "28th", due: utc(2026, 2, 28, 18, 0), refused: false },
            { tag: "29th", due: utc(2026, 3, 29, 18, 0), refused: true },
            { tag: "30th", due: utc(2026, 4, 30, 18, 0), refused: true },
            { tag: "31st", due: utc(2026, 3, 31, 18, 0), refused: true },
        ]
    }

    function test_monthChoiceRefusedPastThe28th(data) {
        var host = createHost(undefined, data.due)
        click(host, "unitButton_m")
        if (!data.refused) {
            compare(messageTitle(), "")
            compare(host.fragment.getPeriodString(), "m;1")
            return
        }
        verify(messageTitle() !== "", "the warning is shown")
        tryCompare(host.fragment, "unit", "")
        compare(host.fragment.getPeriodString(), "")
    }

    function test_dueMovedPastThe28thEndsMonthly() {
        var host = createHost(utc(2026, 3, 10, 8, 0), utc(2026, 3, 10, 18, 0))
        host.fragment.initWithPeriodString("m;1")
        host.due = utc(2026, 3, 28, 18, 0)
        compare(host.fragment.unit, "m")
        compare(messageTitle(), "")
        host.due = utc(2026, 3, 30, 18, 0)
        verify(messageTitle() !== "", "the warning is shown")
        compare(host.fragment.unit, "")
    }

    // With weekdays chosen, moving one date to a chosen weekday moves the
    // other to the same day; to another weekday it drops the weekdays.
    function test_datesKeptInStep() {
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        host.fragment.initWithPeriodString("w;1;1,3")
        host.requests = []
        host.start = utc(2026, 3, 18, 9, 15)
        var due = time(Settings.defaultDueTime)
        compare(host.due.getTime(), utc(2026, 3, 18, due.hours, due.minutes).getTime())
        compare(host.fragment.weekDaysRow.selectedDays, [1, 3])

        host.due = utc(2026, 3, 17, 18, 0)
        compare(host.fragment.weekDaysRow.selectedDays, [])
        compare(host.fragment.getPeriodString(), "w;1")
        // The next dates shown follow the rule that is left.
        compare(host.fragment.repetitionItem.nextDueDate.getTime(), utc(2026, 3, 24, 18, 0).getTime())
    }

    function test_bothDatesRemovedEndsTheRepetition() {
        var host = createHost(utc(2026, 3, 16, 8, 0), utc(2026, 3, 16, 18, 0))
        host.fragment.initWithPeriodString("d;2")
        host.start = undefined
        compare(host.fragment.unit, "d")
        host.due = undefined
        compare(host.fragment.unit, "")
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
