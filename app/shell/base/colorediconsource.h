#pragma once

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

// The address an icon of the "coloredicon" provider is shown from. The
// provider bakes the accent colour and the appearance into the pixels, so
// whenever either changes the address is given up for a moment and given
// again: an image that does not cache asks the provider afresh.
class ColoredIconSource : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    // The settings' accent colour and the window's dark appearance, bound by
    // the document.
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY themeChanged)
    Q_PROPERTY(bool darkMode READ darkMode WRITE setDarkMode NOTIFY themeChanged)

public:
    explicit ColoredIconSource(QObject *parent = nullptr);

    QString source() const;
    void setSource(const QString &source);
    QString current() const;
    QColor accentColor() const;
    void setAccentColor(const QColor &color);
    bool darkMode() const;
    void setDarkMode(bool dark);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void currentChanged();
    void themeChanged();

private:
    void themeChange();
    void setCurrent(const QString &current);

    QString m_source;
    QString m_current;
    QColor m_accentColor;
    bool m_darkMode = false;
    // The document is still setting the first values: nothing to draw anew.
    bool m_starting = false;
};
