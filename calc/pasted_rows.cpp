/*
 * Splits pasted text into lines, keeps the first cell of each, and compares their count with the
 * rows left before returning, so a caller gets either every cell or an exception.
 */
#include "calc/pasted_rows.h"

#include "calc/error.h"

namespace mischlupe {

std::vector<std::string> eingefuegteZeilen(std::string_view text, std::size_t ab, std::size_t zeilen)
{
    std::vector<std::string> zellen;
    while (!text.empty()) {
        const std::size_t ende = text.find_first_of("\r\n");
        const std::string_view zeile = text.substr(0, ende);
        zellen.emplace_back(zeile.substr(0, zeile.find('\t')));
        if (ende == std::string_view::npos) break;
        // CR LF, CR or LF each end one line.
        const std::size_t umbruch = text.compare(ende, 2, "\r\n") == 0 ? 2 : 1;
        text.remove_prefix(ende + umbruch);
    }
    // The test keeps the unsigned subtraction from wrapping when ab lies past the end; platz is
    // then 0 and a single cell throws.
    const std::size_t platz = ab < zeilen ? zeilen - ab : 0;
    if (zellen.size() > platz)
        throw Fehler("Die eingefügte Liste hat " + std::to_string(zellen.size()) + " Zeilen, ab Zeile " +
                     std::to_string(ab + 1) + " ist in der Tabelle nur Platz für " + std::to_string(platz) +
                     ". Es wurde nichts eingefügt");
    return zellen;
}

}  // namespace mischlupe
