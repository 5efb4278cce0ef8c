import com.brenik.managers 1.0

// The back and forward history of a page (one per page with back and forward
// navigation): push, lastBackItem, lastForwardItem, clear and
// removeStringObjects over backStack and forwardStack with their counts.
NavigationHistory {
}
