#pragma once

#include <QObject>
#include <QVariant>

// Calls into the services a document hands to a C++ helper: a C++ service
// or a document standing in for it in a test, by the method's name.
namespace ServiceCall {

// Each argument is converted to the parameter's type (a document's functions
// take plain values, an enumeration its number). Answers the method's
// result, or an invalid value when the target is missing or has no such method.
QVariant call(QObject *target, const char *name, const QVariantList &arguments = {});

} // namespace ServiceCall
