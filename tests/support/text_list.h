#pragma once

#include <QStringList>

#include <initializer_list>

namespace orvane::test {

// A list of texts from UTF-8 literals (the sources do not convert them implicitly).
inline QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

} // namespace orvane::test
