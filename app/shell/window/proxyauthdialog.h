#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QTimer;

namespace Ui {
class ProxyAuthDialog;
}

// Asks for the user name and password of a proxy that demands
// authentication. Modal; rejects itself when left unanswered for timeout()
// milliseconds after it was shown.
class ProxyAuthDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeout = 29000;

    explicit ProxyAuthDialog(QWidget *parent = nullptr);
    ~ProxyAuthDialog() override;

    // The proxy's host and port joined by a colon; call once, before showing.
    void setProxyName(const QString &proxyName);

    QString userName() const;
    QString password() const;
    bool rememberPassword() const;

    int timeout() const;
    // Takes effect the next time the dialog is shown.
    void setTimeout(int milliseconds);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<Ui::ProxyAuthDialog> ui;
    QTimer *m_timeLimit;
};
