#pragma once

#include <QFont>

namespace mischlupe {

// The face that stands in for "MS Sans Serif": a sans face of about its widths, so that
// every caption fits the box laid out for it.
inline QFont schrift(int pixel, bool fett = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

}  // namespace mischlupe
