// Leaks on purpose: its CTest passes only when LeakSanitizer reports the leak,
// so that the suppressions (which name Qt's and the system's libraries) are
// known never to hide memory our own code lost, even when Qt called that code.
#include <QTimer>
#include <QVariantMap>
#include <QtTest>

class TestLeakCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void objectLostInAQtCallback()
    {
        bool ran = false;
        QTimer::singleShot(0, this, [this, &ran] {
            m_record = new QVariantMap{{QStringLiteral("ID"), QStringLiteral("lost")}};
            m_record = nullptr;
            ran = true;
        });
        QTRY_VERIFY(ran);
    }

private:
    QVariantMap *m_record = nullptr;
};

QTEST_GUILESS_MAIN(TestLeakCheck)
#include "tst_leakcheck.moc"
