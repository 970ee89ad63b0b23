#include "storage/windows1252.h"

#include <array>

// Our own table rather than QStringConverter/ICU: existing users' files are exactly this
// code page, and it must read and write the same on every platform.

namespace mischlupe {

namespace {

// Bytes 0x80..0x9F; the undefined ones keep their own value so that they survive a round trip.
constexpr std::array<char16_t, 32> kObereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr std::array<char16_t, 256> tabelle()
{
    std::array<char16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(b);
    for (unsigned b = 0; b < 32; ++b) t[0x80 + b] = kObereSteuerzeichen[b];
    return t;
}

constexpr std::array<char16_t, 256> kZeichen = tabelle();

char alsByte(char16_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) return static_cast<char>(zeichen);
    for (unsigned b = 0; b < kObereSteuerzeichen.size(); ++b) {
        if (kObereSteuerzeichen[b] == zeichen) return static_cast<char>(0x80 + b);
    }
    return '?';
}

}  // namespace

QByteArray nachWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair of surrogates is one character, and none of them is in the code page.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes.append(c.isSurrogate() ? '?' : alsByte(c.unicode()));
    }
    return bytes;
}

QString ausWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) ziel[i] = QChar(kZeichen[static_cast<unsigned char>(bytes[i])]);
    return text;
}

}  // namespace mischlupe
