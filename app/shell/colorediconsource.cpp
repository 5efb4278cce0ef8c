/*
 * Keeps an image address that is given out afresh whenever either followed object reports a
 * change. setSource stores the address and copies it to current. setSettings and setAppearance
 * each rebuild, through follow, the connections from those objects' notify signals to reload.
 * reload clears current and then restores it, so anything bound to current sees two changes.
 */
#include "colorediconsource.h"

#include <QMetaMethod>

namespace {

// The property is looked up by name at run time. An object without the property, or a property
// declared without NOTIFY, yields an invalid QMetaMethod, and follow skips it.
QMetaMethod changeSignal(const QObject *object, const char *property)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    return index < 0 ? QMetaMethod() : meta->property(index).notifySignal();
}

} // namespace

ColoredIconSource::ColoredIconSource(QObject *parent)
    : QObject(parent)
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

QObject *ColoredIconSource::settings() const
{
    return m_settings;
}

void ColoredIconSource::setSettings(QObject *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    follow();
}

QObject *ColoredIconSource::appearance() const
{
    return m_appearance;
}

void ColoredIconSource::setAppearance(QObject *appearance)
{
    if (m_appearance == appearance)
        return;
    m_appearance = appearance;
    follow();
}

void ColoredIconSource::follow()
{
    // Old connections are dropped first, so that swapping either object never leaves the earlier
    // one still triggering reloads.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The signals are found only by name at run time, so both connections are made between
    // meta-methods rather than member pointers.
    const QMetaMethod reloading = metaObject()->method(metaObject()->indexOfSlot("reload()"));
    const QList<QPair<QObject *, const char *>> followed{{m_settings.data(), "applicationColor"},
                                                         {m_appearance.data(), "isAppInDarkMode"}};
    for (const auto &entry : followed) {
        // A null or already destroyed object reads as null through the QPointer and is skipped.
        if (!entry.first)
            continue;
        const QMetaMethod changed = changeSignal(entry.first, entry.second);
        if (changed.isValid())
            m_connections << connect(entry.first, changed, this, reloading);
    }
    Q_EMIT followedChanged();
}

void ColoredIconSource::reload()
{
    if (m_source.isEmpty())
        return;
    // The value passes through the empty string because setCurrent ignores a value equal to the
    // one held. An empty source has already returned, since there is nothing to show again.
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
