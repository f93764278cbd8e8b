#pragma once

#include <QDBusArgument>

// A D-Bus structure that is a plain list of fields, streamed in order: a type's marshalling
// pair is then one line each, writeDBusStruct(arg, p.a, p.b) and readDBusStruct(arg, p.a, p.b).
template <typename... Fields>
QDBusArgument& writeDBusStruct(QDBusArgument& arg, const Fields&... fields) {
    arg.beginStructure();
    (arg << ... << fields);
    arg.endStructure();
    return arg;
}

template <typename... Fields>
const QDBusArgument& readDBusStruct(const QDBusArgument& arg, Fields&... fields) {
    arg.beginStructure();
    (arg >> ... >> fields);
    arg.endStructure();
    return arg;
}
