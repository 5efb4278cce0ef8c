#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The fields of a form-encoded body, in the order sent.
using FormItems = QList<QPair<QString, QString>>;

namespace FormFields {

// Reads a body the way a form-handling server does: "+" is a blank.
FormItems decode(const QByteArray &body);

// The first value given for key; empty when there is none.
QString value(const FormItems &items, const QString &key);

} // namespace FormFields
