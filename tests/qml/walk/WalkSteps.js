.pragma library

// The walk's moves, each with its weight among the draws: what a user does
// with the window's rows, panel, pages and search. The document that walks
// gives each name its way of doing it.
var table = [
    { name: "click", weight: 14 },      // a click on a row in view
    { name: "up", weight: 6 },
    { name: "down", weight: 6 },
    { name: "panel", weight: 9 },       // Ctrl+Shift+I
    { name: "escape", weight: 6 },
    { name: "renameRow", weight: 4 },   // the row's name editor: double click, type, Return
    { name: "renamePanel", weight: 4 }, // the panel's name field, then Ctrl+Return
    { name: "delete", weight: 6 },      // Delete, and the question answered yes
    { name: "cut", weight: 5 },
    { name: "copy", weight: 5 },
    { name: "paste", weight: 5 },
    { name: "complete", weight: 5 },    // a click on a row's check box
    { name: "page", weight: 7 },        // Ctrl+1..4, on a tree page a click on a node
    { name: "search", weight: 4 }       // type into the tool bar's field and leave it, or clear it
]

// A small seeded generator (mulberry32): the same seed draws the same walk.
function generator(seed) {
    var state = seed >>> 0
    var next = function() {
        state = (state + 0x6D2B79F5) >>> 0
        var t = state
        t = Math.imul(t ^ (t >>> 15), t | 1)
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296
    }
    return {
        // A whole number in [0, count).
        below: function(count) { return Math.floor(next() * count) },
        // One of the table's names, by weight.
        step: function() {
            var total = 0
            for (var i = 0; i < table.length; ++i)
                total += table[i].weight
            var draw = next() * total
            for (var j = 0; j < table.length; ++j) {
                draw -= table[j].weight
                if (draw < 0)
                    return table[j].name
            }
            return table[table.length - 1].name
        }
    }
}
