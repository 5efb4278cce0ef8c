import "window"

// The context tree and its list at the smallest window size.
MainWindowShot {
    section: 3
    windowWidth: 800
    windowHeight: 680
}
