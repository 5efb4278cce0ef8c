/*
 * Keeps the first non-empty outcome reported, with its address; later or empty reports change
 * nothing, and any kept outcome marks the check finished.
 */
#include "articlecheck.h"

ArticleCheck::ArticleCheck(QObject *parent) : QObject(parent)
{
}

void ArticleCheck::finish(const QUrl &address, const QString &outcome)
{
    if (isFinished() || outcome.isEmpty())
        return;
    m_address = address;
    m_outcome = outcome;
}

bool ArticleCheck::isFinished() const
{
    return !m_outcome.isEmpty();
}

QUrl ArticleCheck::address() const
{
    return m_address;
}

QString ArticleCheck::outcome() const
{
    return m_outcome;
}
