#pragma once

#include "serverlink_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class ApiAnswerReaderPrivate;

// Reads one XML answer of the sync server. The root's element children are
// read by position: the status, then the error text (on failure) or the
// "time" element (on success), then the payload, then the objects of a change
// list. Only the first three levels are kept; deeper text is folded into its
// ancestors' text, as an element's text holds all the text inside it.
//
// An answer larger than the size limit or with more kept elements than the
// element limit (bounds on the memory an answer can take), one that is not
// well-formed XML, one
// that carries a document type declaration, one nested deeper than
// MaximumDepth and one whose status is not a non-negative number is
// unreadable: read() returns false and problem() says why.
class SERVERLINK_EXPORT ApiAnswerReader
{
public:
    static constexpr qint64 DefaultMaximumSize = 32 * 1024 * 1024;
    static constexpr int DefaultMaximumElements = 2000000;
    static constexpr int MaximumDepth = 64;

    using Fields = QList<QPair<QString, QString>>;

    ApiAnswerReader();
    ~ApiAnswerReader();

    ApiAnswerReader(const ApiAnswerReader &) = delete;
    ApiAnswerReader &operator=(const ApiAnswerReader &) = delete;

    // maximumElements bounds the elements kept: the root's children and theirs.
    bool read(const QByteArray &answer, qint64 maximumSize = DefaultMaximumSize,
              int maximumElements = DefaultMaximumElements);

    bool isReadable() const;
    QString problem() const;

    // The server's status: 0 is success.
    int status() const;
    // The second element's text; the error text of a failed call.
    QString errorText() const;
    // The "time" element of a successful answer, seconds since 1970 (UTC); 0
    // when the second element is not named "time" or holds no number.
    uint serverTime() const;

    // The root's element children: tag name, text, and the children's tag
    // names with their texts.
    int elementCount() const;
    QString elementName(int index) const;
    QString elementText(int index) const;
    Fields elementFields(int index) const;

    // Typed payloads of a successful answer.
    // The payload's text as a decimal int, 0 when it is not a number.
    int integerPayload() const;
    // The payload's children: upper-case tag name to text.
    QVariantMap objectPayload() const;
    // The revision (the payload as an int), then one map per element after
    // the payload, with TYPE its tag name, START and DUE as UTC date-times
    // (null for 0), FOLDER as an int and the text "NULL" read as empty.
    QVariantList objectListPayload() const;
    // The same, taking each object's fields out of the reader as it is read
    // (elementFields() is empty for them afterwards): the fields and the maps
    // of a large change list are not all held at once.
    QVariantList takeObjectListPayload();

    // One object of a change list, as objectListPayload() reads it.
    static QVariantMap readObject(const QString &type, const Fields &fields);

private:
    template<typename Container>
    static QVariantMap readFields(const QString &type, const Container &fields);

    std::unique_ptr<ApiAnswerReaderPrivate> d;
};
