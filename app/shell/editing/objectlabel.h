#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"

#include <QObject>
#include <QString>

// The name a field shows for its chosen project, folder or context, on one
// line. It is read again whenever the store says a record may have been
// renamed or the store was reloaded.
class ObjectLabel : public QObject
{
    Q_OBJECT
    // "PROJECT", "FOLDER" or "CONTEXT".
    Q_PROPERTY(QString objectType READ objectType WRITE setObjectType NOTIFY objectTypeChanged)
    Q_PROPERTY(QString objectId READ objectId WRITE setObjectId NOTIFY objectIdChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit ObjectLabel(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance(),
                         PredefinedDataHelper *predefined = PredefinedDataHelper::instance());

    QString objectType() const;
    void setObjectType(const QString &type);
    QString objectId() const;
    void setObjectId(const QString &id);
    // No folder and no context are named as such; no project is "". The
    // built-in projects go by their translated names; an unknown ID is "".
    QString text() const;

Q_SIGNALS:
    void objectTypeChanged();
    void objectIdChanged();
    void textChanged();

private:
    DatabaseHandler *m_store;
    PredefinedDataHelper *m_predefined;
    QString m_type = QStringLiteral("PROJECT");
    QString m_id;
};
