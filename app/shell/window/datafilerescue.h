#pragma once

#include <QObject>
#include <QString>

class DatabaseHandler;

// What the window says and does when the store's data file was removed or
// replaced while the program runs: it offers to save the records into a new
// file when the loss is found, and again before the program quits, so that a
// quit never leaves them behind without a word.
class DataFileRescue : public QObject
{
    Q_OBJECT

public:
    explicit DataFileRescue(DatabaseHandler *store, QObject *parent = nullptr);

    // Asked on the way out: true when the quit waits for the user's answer
    // (quitOffered was emitted), false when nothing is at stake.
    bool holdQuit();

    // The user's answers.
    Q_INVOKABLE void save();
    Q_INVOKABLE void saveAndQuit();
    Q_INVOKABLE void quitWithoutSaving();

Q_SIGNALS:
    // Save into a new file, or not now.
    void saveOffered(const QString &title, const QString &text);
    // Save and quit, quit without saving, or stay.
    void quitOffered(const QString &title, const QString &text);
    // Where the records went, with the folder to open.
    void savedMessageRequested(const QString &title, const QString &text, const QString &folder);
    void messageRequested(const QString &title, const QString &text);
    // The answer lets the program quit.
    void quitRequested();

private:
    void storeLossChanged();
    QString lossText() const;
    bool saveIntoNewFile();

    DatabaseHandler *m_store;
    // Quit without saving was chosen: the quit goes through.
    bool m_leaving = false;
};
