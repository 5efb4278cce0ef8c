import "window"

// The method section with its articles tab (English has the basics alone).
MainWindowShot {
    section: 4
    arrange: function(window) {
        var page = window.pageArea.item
        page.currentIndex = Math.min(1, page.tabs.length - 1)
    }
}
