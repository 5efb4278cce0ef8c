.pragma library

// Date arithmetic of the date and time editors.
//
// Two kinds of Date travel through the screens:
// - a calendar day: local midnight of the day the user sees in a calendar;
// - a wall-clock value: the user's wall-clock date and time carried in the
//   UTC fields of a Date (what the store keeps as START and DUE).
// A wall-clock value is built from the local fields of a day and read back
// through its UTC fields only, so it never moves when the zone's offset
// changes (a daylight-saving day keeps its hours and minutes).

function isDate(value) {
    return value instanceof Date && !isNaN(value.getTime())
}

// The calendar day of a moment, from its local fields.
function dayOf(moment) {
    return new Date(moment.getFullYear(), moment.getMonth(), moment.getDate())
}

// A calendar day plus a number of days, counted on the calendar, not in hours.
function addDays(day, days) {
    return new Date(day.getFullYear(), day.getMonth(), day.getDate() + days)
}

function today(now) {
    return dayOf(now)
}

function tomorrow(now) {
    return addDays(dayOf(now), 1)
}

function sameDay(a, b) {
    return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
}

// The wall-clock value of a calendar day at the given hours and minutes.
function wallClockValue(day, hours, minutes) {
    return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, minutes))
}

// The calendar day a wall-clock value falls on.
function dayOfWallClock(value) {
    var day = new Date(2000, 0, 1)
    // setFullYear keeps years below 100 as they are.
    day.setFullYear(value.getUTCFullYear(), value.getUTCMonth(), value.getUTCDate())
    return day
}

// The local moment a wall-clock value names, to compare with "now".
function localMoment(value) {
    var moment = new Date(2000, 0, 1)
    moment.setFullYear(value.getUTCFullYear(), value.getUTCMonth(), value.getUTCDate())
    moment.setHours(value.getUTCHours(), value.getUTCMinutes(), value.getUTCSeconds(), 0)
    return moment
}

// ISO weekday (Monday 1 ... Sunday 7) of a calendar day.
function isoWeekday(day) {
    var weekday = day.getDay()
    return weekday === 0 ? 7 : weekday
}

// ISO weekday of a wall-clock value, from its UTC fields.
function wallClockIsoWeekday(value) {
    var weekday = value.getUTCDay()
    return weekday === 0 ? 7 : weekday
}

// A repeat rule text split into its parts: unit letter, interval and weekdays.
function parseRule(period) {
    var parts = String(period === undefined || period === null ? "" : period).split(";")
    if (parts.length < 2)
        return null
    var weekdays = []
    if (parts.length === 3) {
        var pieces = parts[2].split(",")
        for (var i = 0; i < pieces.length; ++i) {
            var weekday = parseInt(pieces[i], 10)
            if (!isNaN(weekday))
                weekdays.push(weekday)
        }
    }
    return { unit: parts[0], interval: parseInt(parts[1], 10), weekdays: weekdays }
}

// Whether a task with the repeat rule may be moved to the calendar day: a
// weekly rule with weekdays takes only those weekdays, a monthly rule no day
// past the 28th (those do not exist in every month).
function dropAllowed(period, day) {
    if (!period)
        return true
    var parts = String(period).split(";")
    if (parts[0] === "w" && parts.length === 3) {
        var weekdays = parts[2].split(",").map(function(piece) { return parseInt(piece, 10) })
        return weekdays.indexOf(isoWeekday(day)) >= 0
    }
    if (parts[0] === "m")
        return day.getDate() <= 28
    return true
}

// Repeat rules as the repetition editor builds them: unit "d", "w" or "m"
// (an empty unit for none), the interval and the chosen ISO weekdays.
function periodString(unit, interval, weekdays) {
    if (!unit)
        return ""
    var text = unit + ";" + interval
    if (weekdays.length > 0)
        text += ";" + weekdays.join(",")
    return text
}

// The days from today's ISO weekday to the nearest chosen weekday: 0 when
// today is chosen, else the next chosen day this week, else the first chosen
// day of next week.
function weekdayOffset(todayWeekday, weekdays) {
    if (weekdays.indexOf(todayWeekday) >= 0)
        return 0
    var sorted = weekdays.slice().sort(function(a, b) { return a - b })
    for (var i = 0; i < sorted.length; ++i) {
        if (sorted[i] > todayWeekday)
            return sorted[i] - todayWeekday
    }
    return 7 - todayWeekday + sorted[0]
}

// A wall-clock value moved by whole days or months on its UTC fields.
function addWallClockDays(value, days) {
    var moved = new Date(value.getTime())
    moved.setUTCDate(moved.getUTCDate() + days)
    return moved
}

function addWallClockMonths(value, months) {
    var moved = new Date(value.getTime())
    moved.setUTCMonth(moved.getUTCMonth() + months)
    return moved
}

// The next occurrence of a wall-clock value by unit and interval; undefined
// for no value or no unit.
function nextPlainDate(value, unit, interval) {
    if (!isDate(value))
        return undefined
    if (unit === "d")
        return addWallClockDays(value, interval)
    if (unit === "w")
        return addWallClockDays(value, 7 * interval)
    if (unit === "m")
        return addWallClockMonths(value, interval)
    return undefined
}

// The next occurrence by weekday stepping: the next chosen weekday this week,
// or after the last chosen one the first chosen day of the week the interval
// leads to. Undefined when the value's weekday is not chosen.
function nextWeekdayDate(value, interval, weekdays) {
    if (!isDate(value))
        return undefined
    var weekday = wallClockIsoWeekday(value)
    if (weekdays.indexOf(weekday) < 0)
        return undefined
    var sorted = weekdays.slice().sort(function(a, b) { return a - b })
    var position = sorted.indexOf(weekday)
    var offset = position === sorted.length - 1 ? (interval - 1) * 7 + (7 - weekday + sorted[0])
                                                : sorted[position + 1] - weekday
    return addWallClockDays(value, offset)
}
