/*
 * Invokes a method on any QObject by its name through the meta-object system, so a C++ service and
 * a document standing in for it are called alike. Each argument is packed to match the parameter's
 * declared type, and the return value is received into a QVariant. A failed invoke or an absent
 * method gives an invalid value.
 */
#include "servicecall.h"

#include "logger.h"

#include <QMetaMethod>
#include <array>

namespace ServiceCall {

QVariant call(QObject *target, const char *name, const QVariantList &arguments)
{
    if (!target)
        return {};
    const QMetaObject *meta = target->metaObject();
    // Scans from the last method down, so a method added by a subclass or document wins over a
    // base one with the same name and count.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        // Only the name and argument count are matched. The parameter types are not compared.
        if (method.name() != name || method.parameterCount() != arguments.size())
            continue;
        constexpr int maxArguments = 10;
        // QMetaMethod::invoke takes at most ten arguments, so more gives an invalid value at once,
        // without looking at other methods.
        if (arguments.size() > maxArguments)
            return {};
        // Each QGenericArgument only points at its value, so the values live in these arrays until
        // invoke returns. Unused slots stay empty generic arguments.
        std::array<QVariant, maxArguments> values;
        std::array<int, maxArguments> enumValues {};
        std::array<QGenericArgument, maxArguments> generic;
        for (int p = 0; p < arguments.size(); ++p) {
            const int type = method.parameterType(p);
            if (type == QMetaType::QVariant) {
                values[size_t(p)] = arguments.at(p);
                generic[size_t(p)] = QGenericArgument("QVariant", &values[size_t(p)]);
            } else if (type == QMetaType::UnknownType || (QMetaType::typeFlags(type) & QMetaType::IsEnumeration)) {
                // An enumeration the meta-type system was not told of: its value as an int.
                enumValues[size_t(p)] = arguments.at(p).toInt();
                // The parameter's own type name is declared, with the int behind it, so invoke
                // accepts it for the enumeration.
                generic[size_t(p)] = QGenericArgument(method.parameterTypes().at(p).constData(), &enumValues[size_t(p)]);
            } else {
                values[size_t(p)] = arguments.at(p);
                // Converted in place so that constData points at a value of the parameter's own
                // type.
                values[size_t(p)].convert(type);
                generic[size_t(p)] = QGenericArgument(QMetaType::typeName(type), values[size_t(p)].constData());
            }
        }
        QVariant result;
        QGenericReturnArgument returned;
        const int returnType = method.returnType();
        if (returnType == QMetaType::QVariant) {
            returned = QGenericReturnArgument("QVariant", &result);
        } else if (returnType != QMetaType::Void && returnType != QMetaType::UnknownType) {
            // A default-constructed value of the return type gives invoke a place to write the
            // result into.
            result = QVariant(returnType, nullptr);
            returned = QGenericReturnArgument(QMetaType::typeName(returnType), result.data());
        }
        // The direct connection runs the call now, on this thread, so the result is filled when
        // invoke returns.
        if (!method.invoke(target, Qt::DirectConnection, returned, generic[0], generic[1], generic[2], generic[3],
                           generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]))
            return {};
        return result;
    }
    // Reached only when no method matched by name and argument count.
    QLOG_ERROR() << "No method" << name << "on" << target;
    return {};
}

} // namespace ServiceCall
