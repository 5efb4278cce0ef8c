#include "apianswerreader.h"

#include "objectrecord.h"

#include <QDateTime>
#include <QVector>
#include <QXmlStreamReader>

namespace {

struct AnswerElement
{
    QString name;
    QString text;
    ApiAnswerReader::Fields fields;
};

constexpr int PayloadPosition = 2;

} // namespace

class ApiAnswerReaderPrivate
{
public:
    bool fail(const QString &why);
    bool parse(const QByteArray &answer, int maximumElements);

    QVector<AnswerElement> elements;
    QString problem;
    int status = -1;
    bool readable = false;
};

bool ApiAnswerReaderPrivate::fail(const QString &why)
{
    elements.clear();
    problem = why;
    status = -1;
    readable = false;
    return false;
}

bool ApiAnswerReaderPrivate::parse(const QByteArray &answer, int maximumElements)
{
    QXmlStreamReader xml(answer);
    int depth = 0;
    int kept = 0;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // The server never declares a document type; one would only bring
            // entity expansion into an answer read from the network.
            return fail(QStringLiteral("document type declaration"));
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth > ApiAnswerReader::MaximumDepth)
                return fail(QStringLiteral("nested too deep"));
            if ((depth == 2 || depth == 3) && ++kept > maximumElements)
                return fail(QStringLiteral("more than %1 elements").arg(maximumElements));
            if (depth == 1)
                rootSeen = true;
            else if (depth == 2)
                elements.append({xml.name().toString(), QString(), {}});
            else if (depth == 3)
                elements.last().fields.append({xml.name().toString(), QString()});
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Blanks between elements only lay the answer out; inside a field
            // they are the value (a memo of line breaks is still a memo).
            if (xml.isWhitespace() && depth < 3)
                break;
            if (depth >= 2)
                elements.last().text += xml.text();
            if (depth >= 3)
                elements.last().fields.last().second += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!rootSeen)
        return fail(QStringLiteral("no root element"));
    return true;
}

ApiAnswerReader::ApiAnswerReader()
    : d(std::make_unique<ApiAnswerReaderPrivate>())
{
}

ApiAnswerReader::~ApiAnswerReader() = default;

bool ApiAnswerReader::read(const QByteArray &answer, qint64 maximumSize, int maximumElements)
{
    d->elements.clear();
    d->problem.clear();
    if (answer.size() > maximumSize)
        return d->fail(QStringLiteral("larger than %1 bytes").arg(maximumSize));
    if (answer.trimmed().isEmpty())
        return d->fail(QStringLiteral("empty"));
    if (!d->parse(answer, maximumElements))
        return false;
    if (d->elements.isEmpty())
        return d->fail(QStringLiteral("no status"));
    bool ok = false;
    const int status = d->elements.first().text.trimmed().toInt(&ok, 10);
    // A negative status could pass for the success marker -1 of an operation.
    if (!ok || status < 0)
        return d->fail(QStringLiteral("the status is not a number"));
    d->status = status;
    d->readable = true;
    return true;
}

bool ApiAnswerReader::isReadable() const
{
    return d->readable;
}

QString ApiAnswerReader::problem() const
{
    return d->problem;
}

int ApiAnswerReader::status() const
{
    return d->status;
}

QString ApiAnswerReader::errorText() const
{
    return elementText(1);
}

uint ApiAnswerReader::serverTime() const
{
    if (elementName(1) != QLatin1String("time"))
        return 0;
    return elementText(1).trimmed().toUInt(nullptr, 10);
}

int ApiAnswerReader::elementCount() const
{
    return d->elements.size();
}

QString ApiAnswerReader::elementName(int index) const
{
    return index >= 0 && index < d->elements.size() ? d->elements.at(index).name : QString();
}

QString ApiAnswerReader::elementText(int index) const
{
    return index >= 0 && index < d->elements.size() ? d->elements.at(index).text : QString();
}

ApiAnswerReader::Fields ApiAnswerReader::elementFields(int index) const
{
    return index >= 0 && index < d->elements.size() ? d->elements.at(index).fields : Fields();
}

int ApiAnswerReader::integerPayload() const
{
    return elementText(PayloadPosition).trimmed().toInt(nullptr, 10);
}

QVariantMap ApiAnswerReader::objectPayload() const
{
    QVariantMap object;
    const Fields fields = elementFields(PayloadPosition);
    for (const auto &field : fields)
        object.insert(field.first.toUpper(), field.second);
    return object;
}

QVariantList ApiAnswerReader::objectListPayload() const
{
    QVariantList list;
    list.append(integerPayload());
    for (int i = PayloadPosition + 1; i < d->elements.size(); ++i)
        list.append(readObject(d->elements.at(i).name, d->elements.at(i).fields));
    return list;
}

QVariantMap ApiAnswerReader::readObject(const QString &type, const Fields &fields)
{
    QVariantMap object;
    object.insert(RecordKey::Type, type);
    for (const auto &field : fields) {
        const QString key = field.first.toUpper();
        if (key == RecordKey::Start || key == RecordKey::Due) {
            const uint seconds = field.second.trimmed().toUInt(nullptr, 10);
            object.insert(key, seconds == 0 ? QDateTime()
                                            : QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
        } else if (key == RecordKey::Folder) {
            object.insert(key, field.second.trimmed().toInt(nullptr, 10));
        } else {
            object.insert(key, field.second == QLatin1String("NULL") ? QString() : field.second);
        }
    }
    return object;
}
