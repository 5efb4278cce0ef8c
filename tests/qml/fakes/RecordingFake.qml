import QtQml 2.15

// The base of the stand-ins for services the document tests must not reach:
// every call is recorded as { name, args } for the test to read.
QtObject {
    property var calls: []

    function record(name, args) {
        calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }])
    }

    function callsOf(name) {
        return calls.filter(function(call) { return call.name === name })
    }

    function reset() {
        calls = []
    }
}
