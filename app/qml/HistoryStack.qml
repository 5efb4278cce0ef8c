import QtQuick 2.15

// The back and forward history of a page. An entry is a place of the page (a
// record, a date, or null for nothing selected) or a text marker "page_taskId"
// naming the section and task the user came from; going back to a marker
// hands it out once and forgets it, so the page can leave for that section.
// Every change assigns new arrays, so the counts and bindings follow.
QtObject {
    property var backStack: []
    property var forwardStack: []
    property int backStackCount: 0
    property int forwardStackCount: 0

    function setStacks(back, forward) {
        backStack = back
        forwardStack = forward
        backStackCount = back.length
        forwardStackCount = forward.length
    }

    function push(item) {
        if (!backStack)
            return
        setStacks(backStack.concat([item]), [])
    }

    function lastBackItem() {
        if (!backStack || backStack.length <= 1)
            return undefined
        var back = backStack.slice()
        var item = back.pop()
        if (typeof item === "string") {
            setStacks(back, forwardStack)
            return item
        }
        setStacks(back, forwardStack.concat([item]))
        return back[back.length - 1]
    }

    function lastForwardItem() {
        if (forwardStack.length === 0)
            return undefined
        var forward = forwardStack.slice()
        var item = forward.pop()
        setStacks(backStack.concat([item]), forward)
        return item
    }

    function clear() {
        setStacks([], [])
    }

    function removeStringObjects() {
        var back = backStack.slice()
        for (var i = 0; i < back.length; ++i) {
            if (typeof back[i] === "string") {
                back.splice(i, 1)
                break
            }
        }
        setStacks(back, forwardStack)
    }
}
