import com.brenik.managers 1.0
import "settings"

// The login sub-page with an address the page refuses.
SettingsShot {
    tab: 1
    arrange: function(page) {
        var sync = page.pageLoader.item
        sync.pushPage(sync.loginPage)
        sync.form.accepts(AccountForm.Login, { email: "anna@example", password: "secret" })
    }
}
