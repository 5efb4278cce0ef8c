/*
 * Holds the four presets and pushes each one to the form by calling its function by name, whenever
 * the form or that preset changes. Each apply step skips when there is no form, or when the preset
 * is empty or, for the due date, holds no date, so the form keeps its own value. setForm applies
 * all four at once in a fixed order.
 */
#include "newobjectpresets.h"

#include "editsave.h"
#include "servicecall.h"

#include <QJSValue>

NewObjectPresets::NewObjectPresets(QObject *parent)
    : QObject(parent)
{
}

QObject *NewObjectPresets::form() const
{
    return m_form;
}

// The project comes first: it brings its own context and dates, which the
// other presets then override.
void NewObjectPresets::setForm(QObject *form)
{
    if (m_form == form)
        return;
    m_form = form;
    Q_EMIT formChanged();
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
    // A value set from a document can arrive wrapped as a QJSValue; it is unwrapped first so the
    // comparison and the value handed to the form are plain variants, and setting the same date
    // again does nothing.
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
    // An empty id is never sent, so clearing a preset leaves the form's value as it was.
    if (m_form && !m_projectId.isEmpty())
        ServiceCall::call(m_form, "setProjectId", {m_projectId});
}

void NewObjectPresets::applyContextId()
{
    if (m_form && !m_contextId.isEmpty())
        ServiceCall::call(m_form, "setContextId", {m_contextId});
}

void NewObjectPresets::applyDueDateTime()
{
    if (m_form && EditSave::hasDate(m_dueDateTime))
        ServiceCall::call(m_form, "setDueDateTime", {m_dueDateTime});
}

void NewObjectPresets::applyParentFolderId()
{
    if (m_form && !m_parentFolderId.isEmpty())
        ServiceCall::call(m_form, "setParentFolderId", {m_parentFolderId});
}
