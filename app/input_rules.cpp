#include "app/input_rules.h"

#include <algorithm>

#include "calc/number_text.h"

namespace mischlupe {

QString alsGetippt(QStringView getippt, bool numerisch)
{
    if (numerisch && !std::all_of(getippt.begin(), getippt.end(), [](QChar c) { return c.unicode() <= u'9'; }))
        return {};
    QString text = getippt.toString();
    text.replace(u'.', QLatin1Char(kDezimaltrenner));
    return text;
}

}  // namespace mischlupe
