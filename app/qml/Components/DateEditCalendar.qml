import QtQuick 2.15

// The month calendar of the date and time popup. It can also say that there
// is no date: then its earliest date (1 January of the year 1, never shown)
// is selected and noDate holds, while the current month stays in view.
// No date is its own state, never a date the rest of the program sees.
StyledCalendar {
    id: calendar

    property bool noDate: false

    function setNoDate() {
        var month = visibleMonth
        var year = visibleYear
        noDate = true
        selectedDate = minimumDate
        visibleMonth = month
        visibleYear = year
    }

    followsStore: false

    // The earliest date may come back a few hours off in zones whose offset
    // in the year 1 was not whole hours (Moscow's was +2:30), so year 0
    // counts as well.
    onSelectedDateChanged: {
        if (selectedDate.getFullYear() > 1)
            noDate = false
    }

    Component.onCompleted: {
        selectedDate = DateLogic.today(Helper.now())
        setNoDate()
    }
}
