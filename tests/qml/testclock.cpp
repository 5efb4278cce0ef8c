/*
 * Gives the helper, the store and the repeated-task logic one shared, settable present moment.
 * Each is handed a function that reads m_now, so set() moves all of them at once, and the rows are
 * told to reread their dates.
 */
#include "testclock.h"

#include "clock.h"
#include "databasehandler.h"
#include "helper.h"
#include "repeatedtaskhelper.h"
#include "rowdates.h"

QDateTime TestClock::startMoment()
{
    // A fixed start, so reset() returns every test to the same moment.
    return QDateTime(QDate(2026, 3, 18), QTime(10, 30));
}

void TestClock::install(Helper *helper)
{
    helper->setNowFunction([this] { return m_now; });
    const Clock clock([this] { return m_now; });
    DatabaseHandler::instance()->setClock(clock);
    RepeatedTaskHelper::instance()->setClock(clock);
}

void TestClock::set(const QDateTime &now)
{
    m_now = now;
    // The list rows read their dates again, as at a minute's turn.
    RowDates::instance()->notifyTimeChanged();
}

void TestClock::reset()
{
    m_now = startMoment();
    RowDates::instance()->notifyTimeChanged();
}
