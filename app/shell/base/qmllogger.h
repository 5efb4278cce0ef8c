#pragma once

#include <QObject>
#include <QString>

// Lets the documents write into the program's log; their lines carry the
// prefix "QML side: ".
class Logger : public QObject
{
    Q_OBJECT

public:
    explicit Logger(QObject *parent = nullptr);

    Q_INVOKABLE void info(const QString &message);
    Q_INVOKABLE void warning(const QString &message);
    Q_INVOKABLE void error(const QString &message);
};
