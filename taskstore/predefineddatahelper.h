#pragma once

#include "taskstore_export.h"

#include <QObject>

#include <memory>

class PredefinedDataHelperPrivate;

// Keeps what the database does not store: the current IDs of the built-in
// projects (the Zelvo Box and One Step Actions).
class TASKSTORE_EXPORT PredefinedDataHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString zelvoBoxId READ zelvoBoxId WRITE setZelvoBoxId NOTIFY zelvoBoxIdChanged)
    Q_PROPERTY(QString oneStepActionsId READ oneStepActionsId WRITE setOneStepActionsId NOTIFY oneStepActionsIdChanged)

public:
    static const QString DefaultZelvoBoxId;
    static const QString DefaultOneStepActionsId;

    static PredefinedDataHelper *instance();
    ~PredefinedDataHelper() override;

    QString zelvoBoxId() const;
    void setZelvoBoxId(const QString &id);
    QString oneStepActionsId() const;
    void setOneStepActionsId(const QString &id);

    // Back to the defaults, without telling anyone.
    void unsetZelvoBoxId();
    void unsetOneStepActionsId();

    bool isBuiltInProjectId(const QString &id) const;

signals:
    void zelvoBoxIdChanged(QString id);
    void oneStepActionsIdChanged(QString id);

private:
    PredefinedDataHelper();

    std::unique_ptr<PredefinedDataHelperPrivate> d;
};
