#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The address an icon of the "coloredicon" provider is shown from. The
// provider bakes the accent colour and the appearance into the pixels, so
// whenever either changes the address is given up for a moment and given
// again: an image that does not cache asks the provider afresh.
class ColoredIconSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    // Whose "applicationColor" (Settings) and "isAppInDarkMode" (GuiManager)
    // changes are followed.
    Q_PROPERTY(QObject *settings READ settings WRITE setSettings NOTIFY followedChanged)
    Q_PROPERTY(QObject *appearance READ appearance WRITE setAppearance NOTIFY followedChanged)

public:
    explicit ColoredIconSource(QObject *parent = nullptr);

    QString source() const;
    void setSource(const QString &source);
    QString current() const;
    QObject *settings() const;
    void setSettings(QObject *settings);
    QObject *appearance() const;
    void setAppearance(QObject *appearance);

Q_SIGNALS:
    void sourceChanged();
    void currentChanged();
    void followedChanged();

private Q_SLOTS:
    void reload();

private:
    void follow();
    void setCurrent(const QString &current);

    QString m_source;
    QString m_current;
    QPointer<QObject> m_settings;
    QPointer<QObject> m_appearance;
    QList<QMetaObject::Connection> m_connections;
};
