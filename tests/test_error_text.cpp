/*
 * Runs mitPunkt over text pairs: a full stop is added when the last character sorts after '.', so
 * '/' gets one and '-' does not, and an empty text stays empty.
 */
#include <gtest/gtest.h>

#include "calc/error.h"

using namespace mischlupe;

TEST(ErrorText, FullStopOnlyAfterCharactersSortingAfterThePoint)
{
    for (const auto& [text, gezeigt] :
         {std::pair{"Gleitkommaüberlauf", "Gleitkommaüberlauf."}, std::pair{"schon.", "schon."},
          std::pair{"Ausruf!", "Ausruf!"}, std::pair{"Klammer)", "Klammer)"}, std::pair{"Blank ", "Blank "},
          std::pair{"Komma,", "Komma,"}, std::pair{"Strich-", "Strich-"}, std::pair{"Schräg/", "Schräg/."},
          std::pair{"Grüß", "Grüß."}, std::pair{"", ""}}) {
        EXPECT_EQ(mitPunkt(text), gezeigt) << text;
    }
}
