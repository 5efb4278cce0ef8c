import "qrc:/Popups"

// The rate window as it opens.
RatePopup {
}
