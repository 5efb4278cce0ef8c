import com.brenik.managers 1.0

// The addresses the Help menu and the rate window open, under the product web
// site's address from the settings; open() counts the item's usage event.
HelpAddresses {
    website: Settings.websiteAddress
    analytics: AnalyticsManager
}
