import com.brenik.managers 1.0

// The addresses the Help menu and the rate window open, under the product web
// site's address from the settings.
HelpAddresses {
    website: Settings.websiteAddress
}
