#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace mischlupe {

// One byte per character; characters outside the code page become '?'. The five bytes
// the code page leaves undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D.
QByteArray nachWindows1252(QStringView text);

// Every byte gives one character, so loading and saving again keeps every byte.
QString ausWindows1252(QByteArrayView bytes);

}  // namespace mischlupe
