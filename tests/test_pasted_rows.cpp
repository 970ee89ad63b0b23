/*
 * Checks how eingefuegteZeilen splits pasted text into cells for a table, given the zero-based
 * first row and the table's row count. One test covers line ends, blank lines and columns, the
 * other the refusal of lists that do not fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/pasted_rows.h"
#include "error_of.h"

using namespace mischlupe;

TEST(PastedRows, EachLineFillsOneRowAndABlankLineAnEmptyOne)
{
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> zellen;
    };
    // A final line break ends the last row and opens no further one, so "\n" alone is one empty
    // row and an empty text is none.
    const Fall faelle[] = {
        {"a spreadsheet column, ending in a line break", "145,1\n145,2\n", {"145,1", "145,2"}},
        {"Windows line ends", "145,1\r\n145,2\r\n", {"145,1", "145,2"}},
        {"old Mac line ends, no final break", "145,1\r145,2", {"145,1", "145,2"}},
        {"blank lines stay empty rows", "145,1\n\n\n145,2", {"145,1", "", "", "145,2"}},
        {"a blank line alone empties one row", "\n", {""}},
        {"one value", "145,1", {"145,1"}},
        {"of several columns the first", "145,1\tRelais\n\tleer\n145,3\t", {"145,1", "", "145,3"}},
        {"texts as they are: a point and blanks stay", " 145.1 \n", {" 145.1 "}},
        {"nothing", "", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(eingefuegteZeilen(f.text, 0, 100), f.zellen);
    }
}

TEST(PastedRows, LinesBeyondTheLastRowAreRefusedWhole)
{
    EXPECT_EQ(eingefuegteZeilen("1\n2\n3\n", 97, 100).size(), 3u);
    // Start row 97 of 100 leaves rows 97, 98 and 99, one too few for four lines. The message
    // counts from 1 and therefore says 98.
    EXPECT_EQ(fehlerVon([] { eingefuegteZeilen("1\n2\n3\n4", 97, 100); }),
              "Die eingefügte Liste hat 4 Zeilen, ab Zeile 98 ist in der Tabelle nur Platz für 3. Es wurde nichts eingefügt");
    EXPECT_EQ(eingefuegteZeilen("1", 99, 100).size(), 1u);
    EXPECT_EQ(fehlerVon([] { eingefuegteZeilen("1\n2", 99, 100); }),
              "Die eingefügte Liste hat 2 Zeilen, ab Zeile 100 ist in der Tabelle nur Platz für 1. Es wurde nichts eingefügt");
}
