// The time from now to the next local midnight, in milliseconds. The date is
// counted in local fields, so a day of 23 or 25 hours (a daylight-saving
// change) ends at its real midnight; where a change skips midnight itself the
// day starts at its first existing instant. The milliseconds of now are kept,
// as the timer fires a little after midnight rather than a little before.
function msecsToNextMidnight(now) {
    var tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 12)
    var midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 0, 0, 0, now.getMilliseconds())
    // A midnight that does not exist resolves to the evening before, which
    // would fire again and again: step on to the first instant of the next day.
    while (midnight.getDate() !== tomorrow.getDate() || midnight.getTime() <= now.getTime())
        midnight = new Date(midnight.getTime() + 15 * 60 * 1000)
    return midnight.getTime() - now.getTime()
}
