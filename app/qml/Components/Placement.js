.pragma library

// Where the in-window popups stand, in the coordinates of the area they
// cover (the window's content): wholly inside it, this far from its edges.
var margin = 10

function clamp(value, low, high) {
    return Math.max(low, Math.min(value, high))
}

// A date popup of a form's row (a rectangle in the area's coordinates):
// under the row, 20 in from its left, where there is room; else beside the
// form, left of it or, without room there, right of it, level with the row.
// So it covers neither the row nor the form's name field and buttons.
function underOrBeside(row, width, height, area) {
    var below = row.y + row.height
    if (below + height <= area.height - margin)
        return { x: clamp(row.x + 20, margin, area.width - width - margin), y: below }
    // On the right it may reach the window's edge rather than cover the row.
    var x = row.x - width - margin >= margin ? row.x - width - margin
                                              : Math.min(row.x + row.width + margin, area.width - width)
    return { x: Math.max(margin, x), y: clamp(row.y, margin, area.height - height - margin) }
}
