/*
 * Holds the presets for a new-object form and emits them as preset signals once the form is shown.
 * Each setter ignores an equal value, emits its change signal, then calls its apply method. That
 * method emits the preset only while formShown is true and the value is non-empty, or for the due
 * value, a date. Showing the form replays all four in a fixed order; hiding it emits no preset.
 */
#include "newobjectpresets.h"

#include "editsave.h"

#include <QJSValue>

NewObjectPresets::NewObjectPresets(QObject *parent) : QObject(parent)
{
}

bool NewObjectPresets::formShown() const
{
    return m_formShown;
}

// The project comes first: it brings its own context and dates, which the
// other presets then override.
void NewObjectPresets::setFormShown(bool shown)
{
    if (m_formShown == shown)
        return;
    m_formShown = shown;
    Q_EMIT formShownChanged();
    applyProjectId();
    applyContextId();
    applyDueDateTime();
    applyParentFolderId();
}

QString NewObjectPresets::projectId() const
{
    return m_projectId;
}

void NewObjectPresets::setProjectId(const QString &id)
{
    if (m_projectId == id)
        return;
    m_projectId = id;
    Q_EMIT projectIdChanged();
    applyProjectId();
}

QString NewObjectPresets::contextId() const
{
    return m_contextId;
}

void NewObjectPresets::setContextId(const QString &id)
{
    if (m_contextId == id)
        return;
    m_contextId = id;
    Q_EMIT contextIdChanged();
    applyContextId();
}

QVariant NewObjectPresets::dueDateTime() const
{
    return m_dueDateTime;
}

void NewObjectPresets::setDueDateTime(const QVariant &value)
{
    // A QJSValue coming from QML is unwrapped to a plain variant, so that the equality check and
    // the date test see the underlying value.
    const QVariant plain = value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (m_dueDateTime == plain)
        return;
    m_dueDateTime = plain;
    Q_EMIT dueDateTimeChanged();
    applyDueDateTime();
}

QString NewObjectPresets::parentFolderId() const
{
    return m_parentFolderId;
}

void NewObjectPresets::setParentFolderId(const QString &id)
{
    if (m_parentFolderId == id)
        return;
    m_parentFolderId = id;
    Q_EMIT parentFolderIdChanged();
    applyParentFolderId();
}

void NewObjectPresets::applyProjectId()
{
    if (m_formShown && !m_projectId.isEmpty())
        Q_EMIT projectPreset(m_projectId);
}

void NewObjectPresets::applyContextId()
{
    if (m_formShown && !m_contextId.isEmpty())
        Q_EMIT contextPreset(m_contextId);
}

void NewObjectPresets::applyDueDateTime()
{
    // Any value that is not a date, such as an invalid variant, gives no preset.
    if (m_formShown && EditSave::hasDate(m_dueDateTime))
        Q_EMIT dueDateTimePreset(m_dueDateTime);
}

void NewObjectPresets::applyParentFolderId()
{
    if (m_formShown && !m_parentFolderId.isEmpty())
        Q_EMIT parentFolderPreset(m_parentFolderId);
}
