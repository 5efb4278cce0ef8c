/*
 * Builds the proxy credentials dialog from its form and ties the button box to accept and reject.
 * A single-shot timer rejects the dialog when its interval runs out. Showing starts the timer and
 * hiding stops it, so each showing gets the full interval.
 */
#include "proxyauthdialog.h"

#include "ui_proxyauthdialog.h"

#include <QTimer>

ProxyAuthDialog::ProxyAuthDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProxyAuthDialog>()), m_timeLimit(new QTimer(this))
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The caller (the sync engine) waits for the answer; an unattended dialog
    // must not hold it for ever.
    m_timeLimit->setSingleShot(true);
    m_timeLimit->setInterval(DefaultTimeout);
    connect(m_timeLimit, &QTimer::timeout, this, &QDialog::reject);
}

ProxyAuthDialog::~ProxyAuthDialog() = default;

void ProxyAuthDialog::setProxyName(const QString &proxyName)
{
    // Fills the label text's lowest-numbered placeholder with the name, which is why the name is
    // set once, before showing.
    ui->descriptionLabel->setText(ui->descriptionLabel->text().arg(proxyName));
}

QString ProxyAuthDialog::userName() const
{
    return ui->leUsername->text();
}

QString ProxyAuthDialog::password() const
{
    return ui->lePassword->text();
}

bool ProxyAuthDialog::rememberPassword() const
{
    return ui->cbRememberPassword->isChecked();
}

int ProxyAuthDialog::timeout() const
{
    return m_timeLimit->interval();
}

void ProxyAuthDialog::setTimeout(int milliseconds)
{
    m_timeLimit->setInterval(milliseconds);
}

void ProxyAuthDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_timeLimit->start();
}

void ProxyAuthDialog::hideEvent(QHideEvent *event)
{
    // Stops the timer before the base handler runs, so a dialog already hidden by accept or reject
    // is never rejected later by a stale timeout.
    m_timeLimit->stop();
    QDialog::hideEvent(event);
}
