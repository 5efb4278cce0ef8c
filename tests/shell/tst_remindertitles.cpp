/*
 * Checks that ReminderTitles names each reminder type differently for the task's start and its due
 * time, in English and under a loaded translation. Each data row gives a language, the type as an
 * int, whether it is the start, and the expected text. title() installs the translation for
 * non-English rows before asking, then removes it so the next row starts from the source strings.
 */
#include "remindertitles.h"

#include "notificationmanager.h"

#include <QTranslator>
#include <QtTest>

// Registers the translation resource so that the ":/translations" path below can be loaded; it is
// called for each row before any load.
static void initTranslations()
{
    Q_INIT_RESOURCE(zelvora_translations);
}

// The reminder choices' names for the start and the due time, in English and
// under the Russian translation the program ships.
class TestReminderTitles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data()
    {
        QTest::addColumn<QString>("language");
        // The type is kept as an int because ReminderTitles::title takes it as an int, not as the
        // enum.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("title");

        QTest::newRow("at the start") << "en" << int(NotificationManager::AtTimeOfEvent) << true
                                      << "When task is active";
        QTest::newRow("at the due time") << "en" << int(NotificationManager::AtTimeOfEvent) << false
                                         << "When task is overdue";
        QTest::newRow("five minutes before the start")
            << "en" << int(NotificationManager::FiveMinutes) << true << "5 min before start";
        QTest::newRow("fifteen minutes before the deadline")
            << "en" << int(NotificationManager::FifteenMinutes) << false << "15 min before deadline";
        QTest::newRow("thirty minutes") << "en" << int(NotificationManager::ThirtyMinutes) << true
                                        << "30 min before start";
        QTest::newRow("an hour") << "en" << int(NotificationManager::Hour) << false << "1 hour before deadline";
        QTest::newRow("two hours") << "en" << int(NotificationManager::TwoHours) << true << "2 hours before start";
        QTest::newRow("three hours") << "en" << int(NotificationManager::ThreeHours) << false
                                     << "3 hours before deadline";
        QTest::newRow("a day") << "en" << int(NotificationManager::Day) << true << "1 day before start";
        QTest::newRow("two days") << "en" << int(NotificationManager::TwoDays) << false << "2 days before deadline";
        // Only two rows use the translation; the rest compare against the untranslated source
        // strings.
        QTest::newRow("Russian, at the due time")
            << "ru" << int(NotificationManager::AtTimeOfEvent) << false << QStringLiteral("Когда задача просрочена");
        QTest::newRow("Russian, an hour before the start")
            << "ru" << int(NotificationManager::Hour) << true << QStringLiteral("За 1 час до начала");
    }

    void title()
    {
        QFETCH(QString, language);
        QFETCH(int, type);
        QFETCH(bool, start);
        QFETCH(QString, title);

        initTranslations();
        QTranslator translator;
        // English rows install nothing, so the translator stays empty and is only removed.
        if (language != QLatin1String("en")) {
            // The path is built from the row's language, so "ru" gives ":/translations/zr_ru.qm";
            // a missing file fails the row here.
            QVERIFY(translator.load(QStringLiteral(":/translations/zr_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        QCOMPARE(ReminderTitles().title(type, start), title);
        // The translator is a local, so it must leave the application before it goes out of scope,
        // or it would affect later rows.
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_GUILESS_MAIN(TestReminderTitles)
#include "tst_remindertitles.moc"
