#include "app/input_rules.h"

#include <algorithm>

namespace mischlupe {

bool sortiertNachNull(QStringView text) { return text.compare(u"0", Qt::CaseSensitive) > 0; }

bool zeichenDurch(QStringView getippt)
{
    return std::all_of(getippt.begin(), getippt.end(), [](QChar c) { return c.unicode() <= u'9'; });
}

}  // namespace mischlupe
