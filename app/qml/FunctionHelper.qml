import QtQuick 2.15

// Defers calls: after a time, or after the events already queued.
QtObject {
    function delayFunctionCall(msecs, func) {
        // The timer deletes itself once it fired.
        var timer = Helper.getTemporaryTimer()
        timer.interval = msecs
        if (func)
            timer.timeout.connect(func)
        timer.start()
    }

    function callAfterProcessEventQueue(func) {
        delayFunctionCall(0, func)
    }
}
