import "window"

// The whole window in one section.
MainWindowShot {
    section: 0
}
