/*
 * Drives the proxy authentication dialog as a user would. It checks the widget tree by object
 * name, types into the fields and clicks buttons while the dialog runs modally, then reads back
 * the answers and the dialog's result. Each interaction goes through execWith, which queues the
 * actions to run once exec() has entered its event loop. Widgets are found through field and
 * button, using the object names the first test pins down.
 */
#include "proxyauthdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs the dialog modally and lets the user act on it once it is up.
int execWith(ProxyAuthDialog &dialog, const std::function<void()> &user)
{
    // A zero-delay timer fires only once exec() has started its own event loop, so the lambda acts
    // on the dialog while it is shown. Run directly before exec(), it would act before the dialog
    // is up, and exec() would then block waiting for an answer.
    QTimer::singleShot(0, &dialog, user);
    return dialog.exec();
}

QLineEdit *field(ProxyAuthDialog &dialog, const char *name)
{
    // Looks the line edit up by object name; a name that matches no line edit gives null.
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(ProxyAuthDialog &dialog, QDialogButtonBox::StandardButton which)
{
    // Expects a box named buttonBox; button() then gives its standard button of the requested
    // kind.
    return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

} // namespace

class TestProxyDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formHasTheFieldsInOrder();
    void descriptionNamesTheProxyAsPlainText();
    void okAnswersWhatWasTyped();
    void okWithEmptyFieldsIsAccepted();
    void closingWithoutOkRejects_data();
    void closingWithoutOkRejects();
    void unansweredDialogClosesItself();
    void answeredDialogStopsItsTimeLimit();
};

void TestProxyDialog::formHasTheFieldsInOrder()
{
    ProxyAuthDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("ProxyAuthDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Authentication Required"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.minimumSize(), QSize(320, 150));
    QCOMPARE(dialog.maximumSize(), QSize(320, 150));
    QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The default time limit, in the unit setTimeout takes; later tests shorten it to 20.
    QCOMPARE(dialog.timeout(), 29000);

    auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout());
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(layout->count(), 4);
    QCOMPARE(layout->itemAt(0)->widget()->objectName(), QStringLiteral("descriptionLabel"));
    QCOMPARE(layout->itemAt(1)->layout()->objectName(), QStringLiteral("formLayout"));
    QCOMPARE(layout->itemAt(2)->widget()->objectName(), QStringLiteral("cbRememberPassword"));
    QCOMPARE(layout->itemAt(3)->widget()->objectName(), QStringLiteral("buttonBox"));

    auto *form = qobject_cast<QFormLayout *>(layout->itemAt(1)->layout());
    QCOMPARE(form->itemAt(0, QFormLayout::LabelRole)->widget()->objectName(), QStringLiteral("label_2"));
    QCOMPARE(form->itemAt(0, QFormLayout::FieldRole)->widget()->objectName(), QStringLiteral("leUsername"));
    QCOMPARE(form->itemAt(1, QFormLayout::LabelRole)->widget()->objectName(), QStringLiteral("label_3"));
    QCOMPARE(form->itemAt(1, QFormLayout::FieldRole)->widget()->objectName(), QStringLiteral("lePassword"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Username:"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_3"))->text(), QStringLiteral("Password:"));

    // The password is never shown as typed.
    QCOMPARE(field(dialog, "lePassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(field(dialog, "leUsername")->echoMode(), QLineEdit::Normal);

    auto *remember = dialog.findChild<QCheckBox *>(QStringLiteral("cbRememberPassword"));
    QCOMPARE(remember->text(), QStringLiteral("Remember my password"));
    // Remembering starts off, and rememberPassword() follows the check box.
    QVERIFY(!remember->isChecked());
    QVERIFY(!dialog.rememberPassword());

    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void TestProxyDialog::descriptionNamesTheProxyAsPlainText()
{
    ProxyAuthDialog dialog;
    auto *description = dialog.findChild<QLabel *>(QStringLiteral("descriptionLabel"));
    QCOMPARE(description->text(), QStringLiteral("Connect to proxy %1 using:"));
    QVERIFY(description->wordWrap());

    dialog.setProxyName(QStringLiteral("proxy.example.test:3128"));
    QCOMPARE(description->text(), QStringLiteral("Connect to proxy proxy.example.test:3128 using:"));

    // The name comes from the network settings, not from us: markup in it is
    // shown as typed, never rendered.
    ProxyAuthDialog marked;
    // A rich-text label would render the img tag; with plain text the tag appears as typed.
    marked.setProxyName(QStringLiteral("<img src=x>:8080"));
    auto *markedDescription = marked.findChild<QLabel *>(QStringLiteral("descriptionLabel"));
    QCOMPARE(markedDescription->textFormat(), Qt::PlainText);
    QCOMPARE(markedDescription->text(), QStringLiteral("Connect to proxy <img src=x>:8080 using:"));
}

void TestProxyDialog::okAnswersWhatWasTyped()
{
    ProxyAuthDialog dialog;
    dialog.setProxyName(QStringLiteral("proxy.example.test:3128"));
    const int result = execWith(dialog, [&dialog] {
        QTest::keyClicks(field(dialog, "leUsername"), QStringLiteral("alice"));
        // The %1 checks that the password comes back literally, with no placeholder filled in.
        QTest::keyClicks(field(dialog, "lePassword"), QStringLiteral("s3cret %1"));
        // Clicks at (2, 2), near the box's top-left corner, instead of QTest's default, the
        // widget's centre.
        QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("cbRememberPassword")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(2, 2));
        button(dialog, QDialogButtonBox::Ok)->click();
    });
    // These checks run after exec() has returned, on the values the dialog kept.
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.userName(), QStringLiteral("alice"));
    QCOMPARE(dialog.password(), QStringLiteral("s3cret %1"));
    QVERIFY(dialog.rememberPassword());
}

void TestProxyDialog::okWithEmptyFieldsIsAccepted()
{
    ProxyAuthDialog dialog;
    // Ok with nothing typed still accepts, and both answers compare equal to an empty QString.
    const int result = execWith(dialog, [&dialog] { button(dialog, QDialogButtonBox::Ok)->click(); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.userName(), QString());
    QCOMPARE(dialog.password(), QString());
    QVERIFY(!dialog.rememberPassword());
}

void TestProxyDialog::closingWithoutOkRejects_data()
{
    // The way to close: 0 is Cancel, 1 is Escape, and any other value closes the window.
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window closed") << 2;
}

void TestProxyDialog::closingWithoutOkRejects()
{
    QFETCH(int, way);
    ProxyAuthDialog dialog;
    const int result = execWith(dialog, [&dialog, way] {
        // Something is typed first, so the rejection is shown not to depend on empty fields.
        QTest::keyClicks(field(dialog, "leUsername"), QStringLiteral("alice"));
        switch (way) {
        case 0:
            button(dialog, QDialogButtonBox::Cancel)->click();
            break;
        case 1:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        default:
            dialog.close();
            break;
        }
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestProxyDialog::unansweredDialogClosesItself()
{
    ProxyAuthDialog dialog;
    dialog.setTimeout(20);
    QCOMPARE(dialog.timeout(), 20);
    // Only typing happens and no button is pressed. The Rejected result can therefore come only
    // from the 20 time limit running out, and typing does not keep the dialog open.
    const int result = execWith(dialog, [&dialog] {
        QTest::keyClicks(field(dialog, "leUsername"), QStringLiteral("half typed"));
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestProxyDialog::answeredDialogStopsItsTimeLimit()
{
    ProxyAuthDialog dialog;
    dialog.setTimeout(20);
    QCOMPARE(execWith(dialog, [&dialog] { button(dialog, QDialogButtonBox::Ok)->click(); }), int(QDialog::Accepted));
    // A time limit left running would reject the dialog after the answer.
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // Waits five times the time limit for a late rejected signal; wait returns false when none
    // comes.
    QVERIFY(!rejected.wait(100));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// QTEST_MAIN rather than the GUI-less variant, because the dialog is made of widgets.
QTEST_MAIN(TestProxyDialog)
#include "tst_proxydialog.moc"
