.pragma library

// What the article view does with an address it is asked to load: only our
// own article files are shown inside it; web pages go to the desktop's
// browser; everything else (other schemes, files elsewhere, scripts) is
// refused.
var Load = "load"
var OpenOutside = "openOutside"
var Refuse = "refuse"

// The folder that holds every article: the resources address up to its last
// slash ("file:///.../MethodArticles/method" -> "file:///.../MethodArticles/").
function articlesFolder(resourcesUrl) {
    var text = String(resourcesUrl)
    return text.substring(0, text.lastIndexOf("/") + 1)
}

// The path of a local file address with "." and ".." resolved, or "" when the
// address is not a plain local file (another host, an undecodable escape).
function localPath(address) {
    var match = /^file:\/\/([^\/]*)(\/[^?#]*)/i.exec(address)
    if (!match || (match[1] !== "" && match[1].toLowerCase() !== "localhost"))
        return ""
    var path
    try {
        path = decodeURIComponent(match[2])
    } catch (error) {
        return ""
    }
    var parts = []
    var segments = path.split("/")
    for (var i = 0; i < segments.length; ++i) {
        var segment = segments[i]
        if (segment === "" || segment === ".")
            continue
        if (segment === "..") {
            if (parts.length === 0)
                return ""
            parts.pop()
            continue
        }
        parts.push(segment)
    }
    return "/" + parts.join("/")
}

function linkAction(url, resourcesUrl) {
    var address = String(url).trim()
    var scheme = /^([a-z][a-z0-9+.\-]*):/i.exec(address)
    if (!scheme)
        return Refuse
    var name = scheme[1].toLowerCase()
    if (name === "http" || name === "https")
        return OpenOutside
    if (name !== "file")
        return Refuse
    var folder = localPath(articlesFolder(resourcesUrl))
    var path = localPath(address)
    if (folder === "" || path === "")
        return Refuse
    return path.indexOf(folder === "/" ? "/" : folder + "/") === 0 && path !== folder ? Load : Refuse
}
