/*
 * Gives the one-line name shown for the project, folder or context chosen by type and ID, looking
 * it up afresh on each read of text. The constructor ties store updates, reloads and changes of
 * the built-in IDs to textChanged, so bindings read the name again. Changing the type or the ID
 * does the same.
 */
#include "objectlabel.h"

#include "databasehandler.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"

#include <QRegularExpression>

// Both helpers are used without a null check, here and in text().
ObjectLabel::ObjectLabel(QObject *parent, DatabaseHandler *store, PredefinedDataHelper *predefined)
    : QObject(parent), m_store(store), m_predefined(predefined)
{
    connect(m_store, &DatabaseHandler::projectUpdated, this, &ObjectLabel::textChanged);
    connect(m_store, &DatabaseHandler::contextUpdated, this, &ObjectLabel::textChanged);
    connect(m_store, &DatabaseHandler::databaseReloaded, this, &ObjectLabel::textChanged);
    connect(m_predefined, &PredefinedDataHelper::zelvoBoxIdChanged, this, &ObjectLabel::textChanged);
    connect(m_predefined, &PredefinedDataHelper::oneStepActionsIdChanged, this, &ObjectLabel::textChanged);
}

QString ObjectLabel::objectType() const
{
    return m_type;
}

void ObjectLabel::setObjectType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT objectTypeChanged();
    Q_EMIT textChanged();
}

QString ObjectLabel::objectId() const
{
    return m_id;
}

void ObjectLabel::setObjectId(const QString &id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT objectIdChanged();
    Q_EMIT textChanged();
}

QString ObjectLabel::text() const
{
    // Only "CONTEXT" looks in the contexts; any other type, folders included, is looked up among
    // the projects.
    const bool context = m_type == QLatin1String("CONTEXT");
    if (m_id.isEmpty()) {
        if (m_type == QLatin1String("FOLDER"))
            return tr("No folder");
        return context ? tr("No context") : QString();
    }
    // The built-in IDs are matched before the store, so they show their translated names.
    if (m_id == m_predefined->zelvoBoxId())
        return tr("Zelvo Box");
    if (m_id == m_predefined->oneStepActionsId())
        return tr("One Step Actions");
    const QVariantMap *record = context ? m_store->getContextById(m_id) : m_store->getProjectById(m_id);
    if (!record)
        return QString();
    // Compiled once. "\r\n" comes first, so a two-character break becomes one space, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    return record->value(RecordKey::Name).toString().replace(lineBreaks, QStringLiteral(" "));
}
