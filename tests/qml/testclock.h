#pragma once

#include <QDateTime>
#include <QObject>

class Helper;

// Fixes "now" for the documents (Helper::now), the store and the repeating
// tasks alike, so that a test's days never meet the machine's date. It starts
// at a fixed moment; a test moves it with set() and restores the start with
// reset().
class TestClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A Wednesday morning in March, local time.
    Q_INVOKABLE static QDateTime startMoment();

    void install(Helper *helper);

    Q_INVOKABLE void set(const QDateTime &now);
    Q_INVOKABLE void reset();

private:
    QDateTime m_now = startMoment();
};
