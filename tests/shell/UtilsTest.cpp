/*
 * Checks the rank, time and trimming helpers of Utils against tables of inputs and expected
 * results, chosen around the places where the answer changes.
 */
#include "utils/Utils.h"
#include "App.h"

namespace rv {

TEST(Rank, FollowsItsSteps) {
    // Pairs such as 2.9 and 3 sit on both sides of a step, where the rank goes from 1 to 2.
    // Results below the first step give 1, those beyond the last stay at 20, and NAN must count as
    // the lowest rank.
    const std::map<std::string, std::vector<std::pair<double, int>>> cases{
        {"Accelero", {{-3, 1}, {0, 1}, {2, 1}, {2.9, 1}, {3, 2}, {10, 9}, {19, 18}, {20, 20}}},
        {"Bouli", {{1, 1}, {2, 2}, {3, 3}, {7, 9}, {14, 18}, {15, 20}, {1e30, 20}, {NAN, 1}}},
        {"Neurones", {{1, 1}, {2, 3}, {5, 9}, {9, 17}, {10, 20}}},
        {"ChiffresLettres", {{17, 1}, {18, 2}, {85, 9}, {169, 19}, {170, 20}}},
        {"Clavier", {{200, 1}, {201, 2}}},
        {"DoubleJeu", {{39999, 19}, {40000, 20}}},
        {"Memory", {{0, 1}, {3, 1}, {5, 1}, {6, 2}, {45, 9}, {100, 20}, {120, 20}}}};
    for (const auto& [nom, steps] : cases)
        for (const auto& [result, rank] : steps)
            EXPECT_EQ(Utils::calculRank(JeuxDatas::TAB_JEUX.at(JeuxDatas::indexOf(nom)), result),
                      rank)
                << nom << " " << result;
}

TEST(Utils, WritesTimes) {
    EXPECT_EQ(Utils::convertTime(61234.9), "01' 01\" 23");
    // The last 999 ms are 99.9 hundredths, which are cut to 99: rounding would give 100 and need a
    // third digit.
    EXPECT_EQ(Utils::convertTime(59999), "00' 59\" 99");
    // Whole hours are dropped, so 60 minutes start again from zero.
    EXPECT_EQ(Utils::convertTime(3600000), "00' 00\" 00");
}

TEST(Utils, TrimsBlanksAndBarsOffEachLine) {
    for (const auto& [text, trimmed] : std::initializer_list<std::pair<const char*, const char*>>{
             {" |\tA | d a| ", "A | d a"},
             {"a |\n b\n", "a\nb"},
             {" | ", ""},
             // No-break, ideographic, em, narrow and zero-width spaces, a byte order mark.
             {"\u00A0\u3000\u2003", ""},
             {"\u3000山田\u3000太郎\u00A0", "山田\u3000太郎"},
             {"\uFEFF\u200BZoé\u202F|\r\n\u2028Bob\u205F", "Zoé\nBob"},
             // Letters whose last byte is also the last byte of a blank's code.
             {"Åsa và Å", "Åsa và Å"},
             {"\xff \xa0", "\xff \xa0"}})
        EXPECT_EQ(Utils::trim(text), trimmed) << text;
}

} // namespace rv
