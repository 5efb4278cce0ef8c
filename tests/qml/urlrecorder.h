#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the place of the desktop's opener for web and mail addresses while the
// documents are tested: what a document asks the desktop to open is recorded,
// never opened.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    explicit UrlRecorder(QObject *parent = nullptr);
    ~UrlRecorder() override;

    // The addresses opened since the last call.
    Q_INVOKABLE QStringList take();

public Q_SLOTS:
    void open(const QUrl &url);

private:
    QStringList m_opened;
};
