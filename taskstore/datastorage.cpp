#include "datastorage.h"

#include <QSqlRecord>

class DataStoragePrivate
{
};

DataStorage::DataStorage() : d(std::make_unique<DataStoragePrivate>()) {}
DataStorage::~DataStorage() = default;

QVariantMap *DataStorage::createObjectFromRecord(const QSqlRecord &) { return nullptr; }
void DataStorage::convertDatesTimestampToDateTime(QVariantMap *) {}
void DataStorage::saveContexts(const QList<QSqlRecord> &) {}
void DataStorage::saveProjects(const QList<QSqlRecord> &) {}
void DataStorage::saveTasks(const QList<QSqlRecord> &) {}
void DataStorage::addTasks(const QList<QSqlRecord> &) {}
QVariantMap *DataStorage::getTaskFromRecord(const QSqlRecord &) const { return nullptr; }
QHash<QString, QVariantMap *> DataStorage::getContextsHash() const { return {}; }
QList<QVariantMap *> DataStorage::getContextTree() const { return {}; }
QList<QVariantMap *> DataStorage::getContextTasks(const QString &) const { return {}; }
QVariantMap *DataStorage::getContextById(const QString &) const { return nullptr; }
QHash<QString, QVariantMap *> DataStorage::getTasksHash() const { return {}; }
QVariantMap *DataStorage::getTaskById(const QString &) const { return nullptr; }
QList<QVariantMap *> DataStorage::getProjectTasks(const QString &) const { return {}; }
QHash<QString, QVariantMap *> DataStorage::getProjectsHash() const { return {}; }
QList<QVariantMap *> DataStorage::getProjectTree() const { return {}; }
QVariantMap *DataStorage::getProjectById(const QString &) const { return nullptr; }
QList<QVariantMap *> DataStorage::getTasks(const QStringList &) const { return {}; }
void DataStorage::updateProjectsTimestamp(const QStringList &, unsigned int) {}
void DataStorage::updateContextsTimestamp(const QStringList &, unsigned int) {}
void DataStorage::generateContextTree() {}
void DataStorage::generateProjectTree() {}
QVariantMap *DataStorage::getParentContext(const QString &) { return nullptr; }
QVariantMap *DataStorage::getParentProject(const QString &) { return nullptr; }
QList<QVariantMap *> DataStorage::getNestedObjects(const QString &) const { return {}; }
QList<QVariantMap *> DataStorage::getNestedContexts(const QString &) const { return {}; }
QList<QVariantMap *> DataStorage::getAllNestedProjects(const QString &) const { return {}; }
QList<QVariantMap *> DataStorage::getAllNestedContexts(const QString &) const { return {}; }
void DataStorage::updateBuildInProjects() {}
void DataStorage::updateTaskParents(const QString &, const QString &) {}
void DataStorage::createContext(QVariantMap &) {}
void DataStorage::createProject(QVariantMap &) {}
void DataStorage::createTask(QVariantMap &) {}
void DataStorage::updateContext(QVariantMap &) {}
void DataStorage::updateProject(QVariantMap &) {}
void DataStorage::updateTask(QVariantMap &) {}
void DataStorage::updateContexts(const QList<QSqlRecord> &) {}
void DataStorage::updateProjects(const QList<QSqlRecord> &) {}
void DataStorage::updateTasks(const QList<QSqlRecord> &) {}
void DataStorage::clearCache() {}
void DataStorage::retireCache() {}
void DataStorage::freeRetiredRecords() {}
