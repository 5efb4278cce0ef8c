/*
 * Parses form-encoded bodies into ordered key-value pairs and finds the first value for a key.
 */
#include "formfields.h"

#include <QUrl>

namespace FormFields {

FormItems decode(const QByteArray &body)
{
    FormItems items;
    for (const QByteArray &part : body.split('&')) {
        const int equals = part.indexOf('=');
        QByteArray key = part.left(equals);
        // With no '=' the value is empty. '+' becomes a blank before percent decoding, so
        // "a+b=%2B" gives "a b" and "+".
        QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        items.append(
            {QUrl::fromPercentEncoding(key.replace('+', ' ')), QUrl::fromPercentEncoding(value.replace('+', ' '))});
    }
    return items;
}

QString value(const FormItems &items, const QString &key)
{
    for (const auto &item : items) {
        if (item.first == key)
            return item.second;
    }
    return {};
}

} // namespace FormFields
