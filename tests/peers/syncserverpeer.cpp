// The sync server stand-in as a program of its own, for runs of the real
// program by hand or from a test: it listens on 127.0.0.1, serves one seeded
// account, and writes what the account holds into a JSON file after every
// call, so that a run can be checked from outside.
//
//     syncserverpeer --login ann@example.org --password-digest <md5 of the password>
//                    [--task NAME ...] [--state FILE]
//
// The first line on the standard output is the server's address, on a free port. NAME takes
// the escapes \n, \t and \\ for names with line breaks and tabs.

#include "syncserverstandin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {

QString unescaped(const QString &text)
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            result += text.at(i);
            continue;
        }
        const QChar next = text.at(++i);
        result += next == QLatin1Char('n') ? QLatin1Char('\n') : next == QLatin1Char('t') ? QLatin1Char('\t') : next;
    }
    return result;
}

bool writeState(const SyncServerStandIn &server, const QString &login, const QString &path)
{
    QJsonArray objects;
    for (const SyncServerStandIn::StoredObject &object : server.objects(login)) {
        QJsonObject fields;
        for (auto field = object.fields.cbegin(); field != object.fields.cend(); ++field)
            fields.insert(field.key(), field.value());
        objects.append(QJsonObject{{QStringLiteral("type"), object.type},
                                   {QStringLiteral("revision"), object.revision},
                                   {QStringLiteral("fields"), fields}});
    }
    QJsonArray calls;
    for (const SyncServerStandIn::Call &call : server.calls())
        calls.append(call.method);
    const QJsonObject state{{QStringLiteral("revision"), server.revision(login)},
                            {QStringLiteral("objects"), objects},
                            {QStringLiteral("calls"), calls}};
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(state).toJson()) >= 0 && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("The account's login."),
                                   QStringLiteral("login"));
    const QCommandLineOption digest(QStringLiteral("password-digest"),
                                    QStringLiteral("The password's digest as the client sends it."),
                                    QStringLiteral("digest"));
    const QCommandLineOption task(QStringLiteral("task"),
                                  QStringLiteral("A task in the account's inbox, written by another device."),
                                  QStringLiteral("name"));
    const QCommandLineOption state(QStringLiteral("state"),
                                   QStringLiteral("A JSON file of the account, written after every call."),
                                   QStringLiteral("file"));
    parser.addOptions({login, digest, task, state});
    parser.process(app);
    if (!parser.isSet(login) || !parser.isSet(digest)) {
        std::fprintf(stderr, "syncserverpeer: --login and --password-digest are needed\n");
        return 2;
    }

    SyncServerStandIn server;
    if (!server.listen()) {
        std::fprintf(stderr, "syncserverpeer: unable to listen on 127.0.0.1\n");
        return 1;
    }
    const QString account = parser.value(login);
    server.addSeededAccount(account, parser.value(digest));
    const QString inbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);
    int number = 0;
    for (const QString &name : parser.values(task)) {
        server.putObject(account, QStringLiteral("task"),
                         {{QStringLiteral("ID"), QStringLiteral("elsewhere-%1").arg(++number)},
                          {QStringLiteral("NAME"), unescaped(name)},
                          {QStringLiteral("PARENT"), inbox},
                          {QStringLiteral("STATE"), QStringLiteral("0")},
                          {QStringLiteral("TIMESTAMP"), QString::number(QDateTime::currentSecsSinceEpoch())}});
    }

    const QString statePath = parser.value(state);
    const auto save = [&] {
        if (!statePath.isEmpty() && !writeState(server, account, statePath))
            std::fprintf(stderr, "syncserverpeer: unable to write %s\n", qPrintable(statePath));
    };
    // After the call is answered: the file shows what the call changed.
    QObject::connect(&server, &SyncServerStandIn::callReceived, &app, [&](const SyncServerStandIn::Call &call) {
        std::fprintf(stderr, "syncserverpeer: %s\n", qPrintable(call.method));
        QTimer::singleShot(0, &app, save);
    });
    save();

    std::printf("%s\n", qPrintable(server.url().toString()));
    std::fflush(stdout);
    return app.exec();
}
