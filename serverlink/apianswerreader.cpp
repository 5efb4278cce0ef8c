#include "apianswerreader.h"

#include "objectrecord.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QVector>
#include <QXmlStreamReader>

namespace {

// One element under the root. Its text is all the text inside it; for an
// element with fields that is kept as the fields' texts plus the element's own
// text between them (rarely any), not as one more copy of every value.
struct AnswerElement
{
    QString name;
    // The element's own text before its first field.
    QString text;
    // Held inline (a list would allocate every pair on its own).
    QVector<QPair<QString, QString>> fields;
    // The element's own text after a field: (fields before it, text).
    QVector<QPair<int, QString>> laterText;

    QString allText() const
    {
        if (fields.isEmpty())
            return text;
        QString all = text;
        auto later = laterText.cbegin();
        for (int i = 0; i < fields.size(); ++i) {
            all += fields.at(i).second;
            for (; later != laterText.cend() && later->first == i + 1; ++later)
                all += later->second;
        }
        return all;
    }
};

constexpr int PayloadPosition = 2;

// A record key for a field's tag: upper-cased, one shared text per key.
QString recordKey(const QString &tag)
{
    static const QHash<QString, QString> known = [] {
        QHash<QString, QString> keys;
        for (const QString &key :
             {RecordKey::Id, RecordKey::Name, RecordKey::Parent, RecordKey::Memo, RecordKey::Timestamp,
              RecordKey::State, RecordKey::Context, RecordKey::Folder, RecordKey::Start, RecordKey::Due,
              RecordKey::Period, RecordKey::Type, RecordKey::Predefined, RecordKey::Inbox})
            keys.insert(key.toLower(), key);
        return keys;
    }();
    const auto found = known.constFind(tag);
    return found != known.constEnd() ? *found : tag.toUpper();
}

} // namespace

class ApiAnswerReaderPrivate
{
public:
    bool fail(const QString &why);
    bool parse(const QByteArray &answer, int maximumElements);
    // One text per tag name for all the elements that carry it.
    QString sharedName(const QStringRef &name);

    QVector<AnswerElement> elements;
    QHash<QString, QString> names;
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

QString ApiAnswerReaderPrivate::sharedName(const QStringRef &name)
{
    const QString text = name.toString();
    auto found = names.constFind(text);
    if (found == names.constEnd())
        found = names.insert(text, text);
    return *found;
}

bool ApiAnswerReaderPrivate::parse(const QByteArray &answer, int maximumElements)
{
    // Read through a device, the reader decodes the answer a block at a time
    // instead of holding all of it as UTF-16 at once.
    QByteArray data = answer;
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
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
                elements.append({sharedName(xml.name()), QString(), {}, {}});
            else if (depth == 3)
                elements.last().fields.append({sharedName(xml.name()), QString()});
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Blanks between elements only lay the answer out; inside a field
            // they are the value (a memo of line breaks is still a memo).
            if (xml.isWhitespace() && depth < 3)
                break;
            if (depth >= 3) {
                elements.last().fields.last().second += xml.text();
            } else if (depth == 2) {
                AnswerElement &element = elements.last();
                if (element.fields.isEmpty())
                    element.text += xml.text();
                else if (!element.laterText.isEmpty() && element.laterText.constLast().first == element.fields.size())
                    element.laterText.last().second += xml.text();
                else
                    element.laterText.append({element.fields.size(), xml.text().toString()});
            }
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

ApiAnswerReader::ApiAnswerReader() : d(std::make_unique<ApiAnswerReaderPrivate>())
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
    const int status = d->elements.first().allText().trimmed().toInt(&ok, 10);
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
    return index >= 0 && index < d->elements.size() ? d->elements.at(index).allText() : QString();
}

ApiAnswerReader::Fields ApiAnswerReader::elementFields(int index) const
{
    if (index < 0 || index >= d->elements.size())
        return Fields();
    const auto &fields = d->elements.at(index).fields;
    return Fields(fields.cbegin(), fields.cend());
}

int ApiAnswerReader::integerPayload() const
{
    return elementText(PayloadPosition).trimmed().toInt(nullptr, 10);
}

QVariantMap ApiAnswerReader::objectPayload() const
{
    QVariantMap object;
    if (d->elements.size() <= PayloadPosition)
        return object;
    for (const auto &field : d->elements.at(PayloadPosition).fields)
        object.insert(recordKey(field.first), field.second);
    return object;
}

QVariantList ApiAnswerReader::objectListPayload() const
{
    QVariantList list;
    list.append(integerPayload());
    for (int i = PayloadPosition + 1; i < d->elements.size(); ++i)
        list.append(readFields(d->elements.at(i).name, d->elements.at(i).fields));
    return list;
}

QVariantList ApiAnswerReader::takeObjectListPayload()
{
    QVariantList list;
    list.reserve(qMax(1, d->elements.size() - PayloadPosition));
    list.append(integerPayload());
    for (int i = PayloadPosition + 1; i < d->elements.size(); ++i) {
        AnswerElement &element = d->elements[i];
        list.append(readFields(element.name, element.fields));
        element.fields = {};
    }
    return list;
}

QVariantMap ApiAnswerReader::readObject(const QString &type, const Fields &fields)
{
    return readFields(type, fields);
}

template<typename Container>
QVariantMap ApiAnswerReader::readFields(const QString &type, const Container &fields)
{
    QVariantMap object;
    object.insert(RecordKey::Type, type);
    for (const auto &field : fields) {
        const QString key = recordKey(field.first);
        if (key == RecordKey::Start || key == RecordKey::Due) {
            const uint seconds = field.second.trimmed().toUInt(nullptr, 10);
            object.insert(key, seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
        } else if (key == RecordKey::Folder) {
            object.insert(key, field.second.trimmed().toInt(nullptr, 10));
        } else {
            object.insert(key, field.second == QLatin1String("NULL") ? QString() : field.second);
        }
    }
    return object;
}
