/*
 * Keeps the names of the folded sections. toggle flips one section and may report it as a usage
 * event; unfoldAll empties the list.
 */
#include "sectionfolds.h"

SectionFolds::SectionFolds(QObject *parent) : QObject(parent)
{
}

QStringList SectionFolds::folded() const
{
    return m_folded;
}

void SectionFolds::toggle(const QString &section)
{
    // folds is true for a section that was open. Folding sends action 0 (close) and unfolding
    // sends action 1; an entry without exactly two actions sends nothing.
    const bool folds = !m_folded.contains(section);
    if (folds)
        m_folded.append(section);
    else
        m_folded.removeAll(section);
    Q_EMIT foldedChanged();
    const QStringList actions = m_events.value(section).toStringList();
    if (!m_category.isEmpty() && actions.size() == 2)
        Q_EMIT usageEvent(m_category, actions.at(folds ? 0 : 1));
}

void SectionFolds::unfoldAll()
{
    if (m_folded.isEmpty())
        return;
    m_folded.clear();
    Q_EMIT foldedChanged();
}
