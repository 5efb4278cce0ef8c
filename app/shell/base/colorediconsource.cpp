/*
 * Keeps current equal to source, and whenever the accent colour or dark mode changes, blanks
 * current and then sets it back. Each step emits currentChanged, so an image bound to current sees
 * a different address and loads the icon again. Between classBegin and componentComplete, a theme
 * change only emits themeChanged.
 */
#include "colorediconsource.h"

ColoredIconSource::ColoredIconSource(QObject *parent) : QObject(parent)
{
}

QString ColoredIconSource::source() const
{
    return m_source;
}

void ColoredIconSource::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    setCurrent(source);
}

QString ColoredIconSource::current() const
{
    return m_current;
}

QColor ColoredIconSource::accentColor() const
{
    return m_accentColor;
}

void ColoredIconSource::setAccentColor(const QColor &color)
{
    if (m_accentColor == color)
        return;
    m_accentColor = color;
    themeChange();
}

bool ColoredIconSource::darkMode() const
{
    return m_darkMode;
}

void ColoredIconSource::setDarkMode(bool dark)
{
    if (m_darkMode == dark)
        return;
    m_darkMode = dark;
    themeChange();
}

void ColoredIconSource::classBegin()
{
    m_starting = true;
}

void ColoredIconSource::componentComplete()
{
    m_starting = false;
}

void ColoredIconSource::themeChange()
{
    Q_EMIT themeChanged();
    // An empty source gives no address to put back, so nothing is reloaded.
    if (m_starting || m_source.isEmpty())
        return;
    setCurrent(QString());
    setCurrent(m_source);
}

void ColoredIconSource::setCurrent(const QString &current)
{
    if (m_current == current)
        return;
    m_current = current;
    Q_EMIT currentChanged();
}
