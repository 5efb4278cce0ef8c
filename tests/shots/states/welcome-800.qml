import "window"

// The welcome wizard's first page over the window at its smallest size.
MainWindowShot {
    windowWidth: 800
    windowHeight: 680
    welcome: true
}
