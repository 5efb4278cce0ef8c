#pragma once

#include <QObject>
#include <QString>

// What the article view does with an address it is asked to load: only our
// own article files are shown inside it; web pages go to the desktop's
// browser; everything else (other schemes, files elsewhere, scripts) is
// refused. Published to the documents as the singleton "ArticleLinks".
class ArticleLinks : public QObject
{
    Q_OBJECT

public:
    enum Action { Load, OpenOutside, Refuse };
    Q_ENUM(Action)

    explicit ArticleLinks(QObject *parent = nullptr);

    Q_INVOKABLE static ArticleLinks::Action linkAction(const QString &url, const QString &resourcesUrl);
    // The folder that holds every article: the resources address up to its
    // last slash ("file:///.../MethodArticles/method" -> "file:///.../MethodArticles/").
    Q_INVOKABLE static QString articlesFolder(const QString &resourcesUrl);
    // The path of a local file address with "." and ".." resolved, or empty
    // when the address is not a plain local file (another host, an escape
    // that decodes to no text, a climb above the root).
    static QString localPath(const QString &address);
};
