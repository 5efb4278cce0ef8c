import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// The navigation history as operations and the stacks they leave.
ZrTestCase {
    id: testCase

    name: "HistoryStack"

    // Each step is [operation, argument, expected return (for back and
    // forward)]. A short name stands for a place (a record with that ID), a
    // name with an underscore for a marker ("page_taskId"), null for nothing
    // selected.
    function test_operations_data() {
        return [
            { tag: "push keeps the order", steps: [["push", "a"], ["push", "b"], ["push", "c"]],
              back: ["a", "b", "c"], forward: [] },
            { tag: "back returns the place before and keeps it",
              steps: [["push", "a"], ["push", "b"], ["push", "c"], ["back", null, "b"]],
              back: ["a", "b"], forward: ["c"] },
            { tag: "back twice, then forward",
              steps: [["push", "a"], ["push", "b"], ["push", "c"], ["back", null, "b"], ["back", null, "a"],
                      ["forward", null, "b"]],
              back: ["a", "b"], forward: ["c"] },
            { tag: "back with one entry does nothing",
              steps: [["push", "a"], ["back", null, undefined]], back: ["a"], forward: [] },
            { tag: "back on an empty history", steps: [["back", null, undefined]], back: [], forward: [] },
            { tag: "forward with nothing ahead", steps: [["push", "a"], ["forward", null, undefined]],
              back: ["a"], forward: [] },
            { tag: "a push after back clears the way forward",
              steps: [["push", "a"], ["push", "b"], ["push", "c"], ["back", null, "b"], ["back", null, "a"],
                      ["push", "d"]],
              back: ["a", "d"], forward: [] },
            { tag: "null stands for nothing selected",
              steps: [["push", null], ["push", "a"], ["back", null, null]], back: [null], forward: ["a"] },
            { tag: "back to a marker hands it out and forgets it",
              steps: [["push", null], ["push", "dppage_t1"], ["push", "a"], ["back", null, "dppage_t1"]],
              back: [null, "dppage_t1"], forward: ["a"] },
            { tag: "the marker itself never goes forward",
              steps: [["push", null], ["push", "dppage_t1"], ["push", "a"], ["back", null, "dppage_t1"],
                      ["back", null, "dppage_t1"]],
              back: [null], forward: ["a"] },
            { tag: "leaving the page drops the marker of another section",
              steps: [["push", null], ["push", "zbpage_t2"], ["push", "a"], ["removeStrings"]],
              back: [null, "a"], forward: [] },
            { tag: "one marker removed per call",
              steps: [["push", "ctxpage_1"], ["push", "a"], ["push", "prjpage_2"], ["removeStrings"]],
              back: ["a", "prjpage_2"], forward: [] },
            { tag: "clear", steps: [["push", "a"], ["push", "b"], ["back", null, "a"], ["clear"]],
              back: [], forward: [] }
        ]
    }

    function entry(name) {
        if (name === null || name.indexOf("_") >= 0)
            return name
        return { ID: name }
    }

    function names(entries) {
        return entries.map(function(e) { return e === undefined || e === null || typeof e === "string" ? e : e.ID })
    }

    function test_operations(data) {
        var history = createTemporaryObject(historyComponent, testCase)
        for (var i = 0; i < data.steps.length; ++i) {
            var step = data.steps[i]
            switch (step[0]) {
            case "push":
                history.push(entry(step[1]))
                break
            case "back":
                compare(names([history.lastBackItem()])[0], step[2], "step " + i)
                break
            case "forward":
                compare(names([history.lastForwardItem()])[0], step[2], "step " + i)
                break
            case "removeStrings":
                history.removeStringObjects()
                break
            case "clear":
                history.clear()
                break
            }
        }
        compare(names(history.backStack), data.back)
        compare(names(history.forwardStack), data.forward)
        compare(history.backStackCount, data.back.length)
        compare(history.forwardStackCount, data.forward.length)
    }

    function test_recordsAreKeptAsThemselves() {
        var history = createTemporaryObject(historyComponent, testCase)
        var project = { ID: "p1", NAME: "Garden" }
        history.push(null)
        history.push(project)
        history.push({ ID: "p2" })
        verify(history.lastBackItem() === project)
        compare(history.forwardStack[0].ID, "p2")
    }

    Component {
        id: historyComponent

        HistoryStack {}
    }
}
