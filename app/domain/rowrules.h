#pragma once

#include "databasehandler.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The decisions of the list rows that depend on data only: whether a dropped
// row may land on another, whether a re-filing would put an object into
// itself, and which records a removal takes in which order, with the question
// that asks for it.
class RowRules : public QObject
{
    Q_OBJECT

public:
    // The parent's ID of an object's ID ("" at the top or when unknown).
    using ParentLookup = std::function<QString(const QString &)>;

    // Parents are read from store, which must outlive the rules.
    explicit RowRules(DatabaseHandler *store = DatabaseHandler::instance(), QObject *parent = nullptr);

    // Whether a row dragged onto a row of targetKind ("task", "project",
    // "folder", "context") must not land there. dragged and target hold
    // "completed" and "available" (a daily-plan row under way); a missing one
    // counts as false.
    Q_INVOKABLE static bool dropRefused(const QString &targetKind, const QVariantMap &dragged,
                                        const QVariantMap &target);
    // Whether candidateId is objectId itself or lies below it: a task's
    // project, a project's or folder's folder, a context's context.
    Q_INVOKABLE bool isSelfOrDescendant(const QString &objectId, const QString &candidateId) const;
    // The records a removal takes, ancestors before the objects below them and
    // otherwise as given; records without an ID and One Step Actions stay.
    Q_INVOKABLE QVariantList removalOrder(const QVariantList &records) const;
    // The "title" and "question" asked before removing records; empty when
    // the one record may not be removed.
    Q_INVOKABLE static QVariantMap deletionQuestion(const QVariantList &records);

    // The same walks over any parent relation; a cycle ends them.
    static bool isSelfOrDescendant(const QString &objectId, const QString &candidateId, const ParentLookup &parentOf);
    static QVariantList removalOrder(const QVariantList &records, const ParentLookup &parentOf);

private:
    QString parentOf(const QString &id) const;

    DatabaseHandler *m_store;
};
