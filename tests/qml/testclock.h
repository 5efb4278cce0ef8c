#pragma once

#include <QDateTime>
#include <QObject>

class Helper;

// Fixes the documents' "now" (Helper::now). It starts at a fixed moment;
// a test moves it with set() and restores the start with reset().
class TestClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A Wednesday morning in March, local time.
    static QDateTime startMoment();

    void install(Helper *helper);

    Q_INVOKABLE void set(const QDateTime &now);
    Q_INVOKABLE void reset();

private:
    QDateTime m_now = startMoment();
};
