// Texts built without a database: name checks and their messages, sort orders, the search column,
// condition joining, and the joined lists and tuple texts of the writers.

#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/NameChecks.h"
#include "jucecorvanelib/src/PresetBrowser/QueryFragments.h"
#include "jucecorvanelib/src/PresetBrowser/SqlTextBuilders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

TEST(NameChecksTest, ValidateFileName)
{
    const std::pair<std::string, int> cases[] = {
        {"", 1},        {"lpt9", 4}, {"LPT0", 0},  {"COM10", 0},      {"con", 4},     {"Com3", 4},
        {"CON.txt", 0}, {"CON ", 2}, {"Bass ", 2}, {" Bass", 2},      {" ", 2},       {".hidden", 3},
        {"Bass.", 3},   {".", 3},    {"a", 0},     {"Warm Pad 2", 0}, {"Ünïcødé", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(ValidateFileName(name), code) << '"' << name << '"';
}

TEST(NameChecksTest, InvalidNameMessages)
{
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {1, "This bank name cannot be empty."},
        {2, "This bank name cannot start or end with a space."},
        {3, "This bank name cannot start or end with a dot."},
        {4, "This bank name cannot be used because it's reserved by the system."},
        {5, "This bank already exists."},
        {6, "This bank name is not allowed."},
        {-1, "This bank name is not allowed."},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(GetInvalidNameMessage("bank", code), message) << code;
    EXPECT_EQ(GetInvalidNameMessage("preset", 2), "This preset name cannot start or end with a space.");
}

TEST(QueryFragmentsTest, OrderByClause)
{
    struct Case
    {
        bool favorites, featured;
        int primary;
        bool primaryDescending;
        int secondary;
        bool secondaryDescending, search;
        std::string clause;
    };
    const Case cases[] = {
        // No primary term: nothing else is looked at.
        {true, true, 0, false, 1, false, true, ""},
        {false, false, 7, false, 1, false, false, ""},
        // Only a primary term: none of the leading orders.
        {true, true, 1, false, 0, false, true, " ORDER BY f.featured_idx DESC, LOWER(pi.name) ASC "},
        {false, false, 3, true, 0, false, false, " ORDER BY LOWER(sd.name) DESC "},
        {true, false, 2, false, 1, true, false,
         " ORDER BY is_allowed.value DESC,  favorite DESC, LOWER(t.name) ASC , LOWER(st.name) ASC , "
         "LOWER(pi.name) DESC "},
        {false, true, 5, false, 1, false, true,
         " ORDER BY is_allowed.value DESC,  cast(search_found as text) ASC, (CASE WHEN pi.varnexa_factory > "
         "0 "
         "THEN LOWER('Varnexa Factory') ELSE LOWER(p.name) END) ASC , f.featured_idx DESC, LOWER(pi.name) "
         "ASC "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildOrderByClause(c.favorites, c.featured, c.primary, c.primaryDescending, c.secondary,
                                     c.secondaryDescending, c.search),
                  c.clause);
}

TEST(QueryFragmentsTest, SearchColumnBindsTheLowerCasedText)
{
    SqlValues values;
    EXPECT_EQ(BuildSearchFoundColumn("", values), "");
    EXPECT_TRUE(values.empty());

    const std::string column = BuildSearchFoundColumn("It's BASS_1", values);
    EXPECT_EQ(
        column,
        ", CASE WHEN LOWER(pi.name) LIKE ? THEN 1 WHEN LOWER(pi.comment) LIKE ? THEN 2 END search_found ");
    EXPECT_EQ(values, (SqlValues{std::string("%it's bass_1%"), std::string("%it's bass_1%")}));
    // The text never enters the statement.
    EXPECT_EQ(column.find("bass"), std::string::npos);

    values.clear();
    const std::string head = BuildInstrumentSelectHead("x", values);
    EXPECT_EQ(head,
              "SELECT v.instrument_id, pi.instrument_key_part1, pi.instrument_key_part2, CASE WHEN "
              "LOWER(pi.name) LIKE ? THEN 1 WHEN LOWER(pi.comment) LIKE ? THEN 2 END search_found  FROM "
              "Preset_Id pi ");
    EXPECT_EQ(values.size(), 2u);
}

TEST(QueryFragmentsTest, AppendConditionOpensWithWhere)
{
    std::ostringstream conditions;
    AppendCondition(conditions, "");
    EXPECT_EQ(conditions.str(), "");
    AppendCondition(conditions, "a = 1");
    AppendCondition(conditions, "");
    AppendCondition(conditions, "b = 2");
    EXPECT_EQ(conditions.str(), " WHERE a = 1 AND b = 2");

    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    AppendCondition(failed, "c = 3");
    EXPECT_EQ(failed.str(), "");
}

TEST(SqlTextBuildersTest, JoinTransformedAndTuples)
{
    const auto escape = &Database::EscapeQuotes;
    const std::vector<std::string> none;
    EXPECT_EQ("('" + JoinTransformed("', '", none.begin(), none.end(), escape) + "')", "('')");
    const std::vector<std::string> one{"O'Brien"};
    EXPECT_EQ(JoinTransformed("', '", one.begin(), one.end(), escape), "O''Brien");
    const std::set<std::string> several{"b", "a'", "c"};
    EXPECT_EQ(JoinTransformed(std::string("','"), several.begin(), several.end(), escape), "a''','b','c");

    EXPECT_EQ(PackTupleText("O'Brien", true), "'O''Brien',1");
    EXPECT_EQ(PackTupleText("", false), "'',0");
    EXPECT_EQ(KeyPairTupleText("12", -3), "12,-3");
    EXPECT_EQ(MetadataTupleText("12", "it's", "a'b"), "12,'it''s','a''b'");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
