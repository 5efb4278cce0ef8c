import QtQml 2.15

// The addresses the Help menu opens, all under the product web site's address
// (a setting): the site itself, the blog, the social-network and mailing-list
// pages (the site forwards them per language) and the support mail box.
QtObject {
    property string website: Settings.websiteAddress
    property bool russian: Qt.locale().name === "ru_RU"
    readonly property string language: russian ? "rus" : "en"

    function under(path) {
        return website.replace(/\/+$/, "") + path
    }

    function site() {
        return under("/%1/%2?utm_source=app&utm_medium=%3&utm_campaign=site_zr_from_%4_app_menu"
                     .arg(language).arg(russian ? "" : "linux.html").arg("linux").arg("linux"))
    }

    function blog() {
        return under("/blog/?utm_source=zr-app&utm_medium=linux")
    }

    function vk() {
        return under("/rus/vk")
    }

    function facebook() {
        return under("/%1/facebook".arg(language))
    }

    function twitter() {
        return under("/%1/twitter".arg(language))
    }

    function news() {
        return under("/%1/subscribe".arg(language))
    }

    function supportMail(subject) {
        var host = website.replace(/^[a-z]+:\/\//i, "").replace(/[\/:].*$/, "")
        return "mailto:support@" + host + "?subject=" + encodeURIComponent(subject)
    }
}
