// The shared row readers, fed rows as the engine hands them over (texts, NULL as a null pointer).

#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"
#include "jucecorvanelib/src/PresetBrowser/Database.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// Hands one row to a reader; nullptr entries stand for NULL.
int Feed(RowReader reader, void* userData, std::vector<const char*> row)
{
    std::vector<char*> columns;
    for (const char* c : row)
        columns.push_back(const_cast<char*>(c));
    return reader(userData, static_cast<int>(columns.size()), columns.data(), nullptr);
}

TEST(RowReadersTest, ColumnConversions)
{
    const std::pair<const char*, bool> flags[] = {{"1", true},     {"0", false},    {"", false},
                                                  {"01", false},   {"true", false}, {"10", false},
                                                  {nullptr, false}};
    for (const auto& [text, flag] : flags)
        EXPECT_EQ(ColumnToFlag(text), flag) << (text ? text : "NULL");

    const std::pair<const char*, int> numbers[] = {{"12abc", 12}, {" 7", 7}, {"-3", -3}, {"+4", 4}};
    for (const auto& [text, number] : numbers)
        EXPECT_EQ(ColumnToInt(text), number) << text;
    for (const char* text : {"abc", "", "99999999999"})
        EXPECT_ANY_THROW(ColumnToInt(text)) << text;
    EXPECT_EQ(ColumnToUnsigned("42"), 42ul);
    EXPECT_ANY_THROW(ColumnToUnsigned("x"));
}

TEST(RowReadersTest, SingleValueReadersTakeOnlyOneColumnRows)
{
    std::string text = "before";
    RowTarget<std::string> textTarget{&text};
    Feed(&SingleTextRowReader, &textTarget, {"a", "b"});
    EXPECT_EQ(text, "before");
    Feed(&SingleTextRowReader, &textTarget, {"12"});
    Feed(&SingleTextRowReader, &textTarget, {"13"});
    EXPECT_EQ(text, "13"); // the last row wins

    unsigned long number = 0;
    RowTarget<unsigned long> numberTarget{&number};
    Feed(&UnsignedRowReader, &numberTarget, {"42", "43"});
    EXPECT_EQ(number, 0ul);
    Feed(&UnsignedRowReader, &numberTarget, {"42"});
    EXPECT_EQ(number, 42ul);
}

TEST(RowReadersTest, TextListSkipsNullsAndKeepsTheFirstRowsWidth)
{
    std::vector<std::string> texts;
    int limit = -1;
    TextListTarget target{&texts, &limit};
    Feed(&TextListRowReader, &target, {"a", nullptr, "c"});
    Feed(&TextListRowReader, &target, {"d", "e", "f", "g"});
    Feed(&TextListRowReader, &target, {"h"});
    EXPECT_EQ(limit, 3);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "c", "d", "e", "f", "h"}));
}

TEST(RowReadersTest, KeyMapsKeepTheLaterRow)
{
    PackKeyMap packs;
    RowTarget<PackKeyMap> packTarget{&packs};
    Feed(&PackKeyRowReader, &packTarget, {"Bass", "1", "3"});
    Feed(&PackKeyRowReader, &packTarget, {"Bass", "0", "4"});
    Feed(&PackKeyRowReader, &packTarget, {"Bass", "1", "5"});
    Feed(&PackKeyRowReader, &packTarget, {"Keys", "true", "6"}); // not exactly "1": a user pack
    EXPECT_EQ(packs, (PackKeyMap{{{"Bass", false}, 4}, {{"Bass", true}, 5}, {{"Keys", false}, 6}}));

    NameKeyMap names;
    RowTarget<NameKeyMap> nameTarget{&names};
    Feed(&NameKeyRowReader, &nameTarget, {"Ada", "1"});
    Feed(&NameKeyRowReader, &nameTarget, {"Ada", "2"});
    EXPECT_EQ(names, (NameKeyMap{{"Ada", 2}}));
    EXPECT_THROW(Feed(&NameKeyRowReader, &nameTarget, {"Bob", "abc"}), std::invalid_argument);
    EXPECT_EQ(names.count("Bob"), 0u);

    SubtypeKeyMap subtypes;
    RowTarget<SubtypeKeyMap> subtypeTarget{&subtypes};
    Feed(&SubtypeKeyRowReader, &subtypeTarget, {"Other", "4", "9"});
    Feed(&SubtypeKeyRowReader, &subtypeTarget, {"Other", "5", "10"});
    EXPECT_EQ(subtypes, (SubtypeKeyMap{{{"Other", 4}, 9}, {{"Other", 5}, 10}}));

    CharacteristicKeyMap characteristics;
    RowTarget<CharacteristicKeyMap> characteristicTarget{&characteristics};
    Feed(&CharacteristicKeyRowReader, &characteristicTarget, {"Dark", "Timbre", "2"});
    EXPECT_EQ(characteristics, (CharacteristicKeyMap{{{"Dark", "Timbre"}, 2}}));
}

TEST(RowReadersTest, MenuTagsAndTextSets)
{
    std::vector<MenuTag> tags;
    RowTarget<std::vector<MenuTag>> tagTarget{&tags};
    Feed(&MenuTagRowReader, &tagTarget, {"Red", "Rouge", "E41D1D"});
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].displayName, "Rouge");
    EXPECT_EQ(tags[0].color, "E41D1D");

    std::set<std::string> set;
    RowTarget<std::set<std::string>> setTarget{&set};
    for (const char* text : {"b", "a", "b"})
        Feed(&TextSetRowReader, &setTarget, {text});
    EXPECT_EQ(set, (std::set<std::string>{"a", "b"}));

    // Rows narrower than what a reader takes are left alone.
    Feed(&MenuTagRowReader, &tagTarget, {"Red", "Rouge"});
    EXPECT_EQ(tags.size(), 1u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
