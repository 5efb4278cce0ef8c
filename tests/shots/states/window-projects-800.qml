import "window"

// The project tree and its list at the smallest window size.
MainWindowShot {
    section: 2
    windowWidth: 800
    windowHeight: 680
}
