#pragma once

#include <QObject>

// Stands in for the end of the program in the documents' tests: counts the
// times the window ended it.
class QuitRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QObject::QObject;

    int count() const;
    void record();
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void countChanged();

private:
    int m_count = 0;
};
