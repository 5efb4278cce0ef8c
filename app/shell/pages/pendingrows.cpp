#include "pendingrows.h"

#include <QQmlEngine>
#include <QQmlIncubationController>

#include <atomic>

namespace {

// Rows finished here may make others (a row's own parts), and a row's making
// may remove rows: the rows are finished once, by the outermost removal.
bool finishing = false;

} // namespace

PendingRows::PendingRows(QObject *parent) : QObject(parent)
{
}

QVariant PendingRows::model() const
{
    return QVariant::fromValue<QObject *>(m_model.data());
}

void PendingRows::setModel(const QVariant &given)
{
    QAbstractItemModel *const model = qobject_cast<QAbstractItemModel *>(given.value<QObject *>());
    if (m_model == model)
        return;
    disconnect(m_removal);
    disconnect(m_reset);
    m_model = model;
    if (m_model) {
        m_removal = connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PendingRows::finish);
        m_reset = connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &PendingRows::finish);
    }
    Q_EMIT modelChanged();
}

void PendingRows::finish()
{
    const QQmlEngine *engine = qmlEngine(this);
    QQmlIncubationController *controller = engine ? engine->incubationController() : nullptr;
    if (finishing || !controller || controller->incubatingObjectCount() == 0)
        return;
    finishing = true;
    // Until the engine makes nothing more: a view given a row asks for the
    // next one of its cache, while the rows it asks for still stand.
    std::atomic<bool> untilDone{true};
    controller->incubateWhile(&untilDone);
    finishing = false;
}
