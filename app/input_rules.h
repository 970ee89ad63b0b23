#pragma once

#include <QString>
#include <QStringView>

namespace mischlupe {

// A typed text as the window hands it on: every "." becomes the decimal comma, and in the
// numeric fields and the table a character whose code is above that of "9" drops the text.
QString alsGetippt(QStringView getippt, bool numerisch);

}  // namespace mischlupe
