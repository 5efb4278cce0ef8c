#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The sections of a list page that the user folded by their headers (the
// active tasks, those also available, the completed). A toggle folds or
// unfolds one and, when the page names a usage category, tells the usage
// event that says which (the document sends it): events maps a section to
// its [close, open] actions.
class SectionFolds : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList folded READ folded NOTIFY foldedChanged)
    Q_PROPERTY(QString category MEMBER m_category NOTIFY servicesChanged)
    Q_PROPERTY(QVariantMap events MEMBER m_events NOTIFY servicesChanged)

public:
    explicit SectionFolds(QObject *parent = nullptr);

    QStringList folded() const;

    Q_INVOKABLE void toggle(const QString &section);
    // Every section open again (a tree page's new node).
    Q_INVOKABLE void unfoldAll();

Q_SIGNALS:
    void foldedChanged();
    void servicesChanged();
    void usageEvent(const QString &category, const QString &action);

private:
    QStringList m_folded;
    QString m_category;
    QVariantMap m_events;
};
