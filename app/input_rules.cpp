#include "app/input_rules.h"

#include <algorithm>

#include "calc/number_text.h"

namespace mischlupe {

bool sortiertNachNull(QStringView text) { return text.compare(u"0", Qt::CaseSensitive) > 0; }

QString alsGetippt(QStringView getippt, bool numerisch)
{
    if (numerisch && !std::all_of(getippt.begin(), getippt.end(), [](QChar c) { return c.unicode() <= u'9'; }))
        return {};
    QString text = getippt.toString();
    text.replace(u'.', QLatin1Char(kDezimaltrenner));
    return text;
}

}  // namespace mischlupe
