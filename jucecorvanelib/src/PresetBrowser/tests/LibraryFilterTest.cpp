// Filtering and the fixed listings on a scanned library: the listing query's conditions, match-all
// characteristics, single results, tags, hostile names and the predicates of the filter state.

#include "jucecorvanelib/src/PresetBrowser/tests/LibraryFixture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Testing::LibraryPreset;
using Testing::LibraryTest;
using Texts = std::vector<std::string>;

class FilterTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        Write({"Deep Sub", "Bass Pack", "Bass", "Sub", {"Dark", "Warm", "Wide"}});
        Write({"Deep Sub", "Bass Pack", "Bass", "Sub", {"Dark", "Warm", "Wide"}, true});
        Write({"Round Sub", "Bass Pack", "Bass", "Sub", {"Dark", "Warm"}});
        Write({"Grit", "Bass Pack", "Bass", "Acid", {"Dark"}});
        Write({"Glass Pad", "Pads", "Pad", "Airy", {"Wide"}, false, TestInstruments::kSynth, "no bass here"});
        Write({"Hostile", "x' OR 'a'='a", "Lead", "Mono"});
        ASSERT_TRUE(Scan());
        log.Clear();
    }

    std::string LineWith(const std::string& text)
    {
        for (const auto& line : log.Lines())
            if (line.find(text) != std::string::npos)
                return line;
        return std::string();
    }
    std::string FilterQueryLine() { return LineWith("[Filter Query] "); }
};

TEST_F(FilterTest, MatchAllCharacteristicsListOnlyPresetsCarryingEveryOne)
{
    controller.characteristicsFilter.mSelected = {"Dark", "Warm", "Wide"};
    controller.characteristicsFilter.mMatchAll = true;
    controller.filterPresetList(true, true);
    EXPECT_NE(FilterQueryLine().find(" GROUP BY pi.key_id HAVING COUNT(pi.key_id) = 3 "), std::string::npos);
    EXPECT_EQ(log.Count("Time to filterPresetList"), 1);
    EXPECT_EQ(ResultNames(), (Texts{"Deep Sub", "Deep Sub"}));
    EXPECT_EQ(controller.instrumentAvailability,
              (std::set<InstrumentTriple>{{TestInstruments::kSynth, 0, 0}}));

    // Without match-all any selected characteristic will do, each preset listed once.
    controller.characteristicsFilter.mMatchAll = false;
    log.Clear();
    controller.filterPresetList(true, true);
    EXPECT_EQ(FilterQueryLine().find("GROUP BY"), std::string::npos);
    EXPECT_EQ(ResultNames(), (Texts{"Deep Sub", "Deep Sub", "Glass Pad", "Grit", "Round Sub"}));
}

TEST_F(FilterTest, ASingleResultQueryFetchesOneRowAndLeavesTheAvailabilityAlone)
{
    controller.browse.singleResult = true;
    controller.characteristicsFilter.mSelected = {"Dark", "Warm"};
    controller.characteristicsFilter.mMatchAll = true;
    controller.filterPresetList(true, true);
    const std::string line = FilterQueryLine();
    EXPECT_EQ(line.substr(line.size() - std::string(" LIMIT 1 \n").size()), " LIMIT 1 \n");
    EXPECT_EQ(line.find("GROUP BY"), std::string::npos);
    EXPECT_EQ(controller.results.size(), 1u);
    EXPECT_EQ(controller.filterConditionChanges, 0);
    EXPECT_TRUE(controller.instrumentAvailability.empty());
}

TEST_F(FilterTest, BrowseModesSearchAndGroups)
{
    ASSERT_EQ(file.database.execute("INSERT INTO Tags_V2 (name, display_name) VALUES ('80''s', '80''s')"), 0);
    ASSERT_EQ(file.database.execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) SELECT "
                                    "key_id, 1, '0' FROM Preset_Id WHERE name IN ('Grit', 'Glass Pad')"),
              0);
    controller.SetFavorite({file.Value("SELECT key_id FROM Preset_Id WHERE name = 'Round Sub'")}, true);
    struct Case
    {
        const char* what;
        unsigned browseMode;
        std::string search;
        std::set<std::string> packs;
        std::set<std::string> types;
        Texts expected;
    };
    const Case cases[] = {
        {"tag 80's", 2, "", {}, {}, {"Glass Pad", "Grit"}},
        {"liked", 1, "", {}, {}, {"Round Sub"}},
        {"user presets", 3, "", {"Bass Pack"}, {}, {"Deep Sub", "Grit", "Round Sub"}},
        {"search in names and comments", 0, "BASS", {}, {}, {"Glass Pad"}},
        {"search with SQL in it", 0, "' OR 1=1 --", {}, {}, {}},
        {"pack named with SQL in it", 0, "", {"x' OR 'a'='a"}, {}, {"Hostile"}},
        {"two types", 0, "", {}, {"Pad", "Lead"}, {"Glass Pad", "Hostile"}},
    };
    for (const auto& c : cases)
    {
        controller.browse.browseMode = c.browseMode;
        controller.currentTagName = "80's";
        controller.SetSearchText(c.search);
        controller.packsFilter.mSelected = c.packs;
        controller.typesFilter.mSelected = c.types;
        log.Clear();
        controller.filterPresetList(true, true);
        EXPECT_EQ(ResultNames(), c.expected) << c.what;
        EXPECT_EQ(log.Count("query failed"), 0) << c.what;
        EXPECT_EQ(FilterQueryLine().find("OR 1=1"), std::string::npos) << c.what;
    }
}

TEST_F(FilterTest, FixedListings)
{
    controller.GetPresets(0, std::nullopt);
    EXPECT_NE(LineWith("[GetPresets] ").find("  pi.mode =0"), std::string::npos);
    log.Clear();
    EXPECT_EQ(Names(controller.GetPresets(2, TestInstruments::kSynth)),
              (Texts{"Deep Sub", "Deep Sub", "Glass Pad", "Grit", "Hostile", "Round Sub"}));
    EXPECT_EQ(log.Count("pi.mode ="), 0);

    // Two presets of one name in two packs stay two results.
    EXPECT_EQ(Names(controller.GetPresetsByTypesAndPacks(2, "", 2, "", std::nullopt, "", {"Dark", "Warm"},
                                                         true, true)),
              (Texts{"Deep Sub", "Deep Sub", "Round Sub"}));
    EXPECT_EQ(Names(controller.GetPresetsByTypesAndPacks(2, "Bass Pack", 0, "Bass", std::nullopt, "Sub", {},
                                                         true, true)),
              Texts{"Deep Sub"});
    EXPECT_EQ(Names(controller.GetPresetsByTypesAndPacks(2, "x' OR 'a'='a", 2, "", std::nullopt, "", {}, true,
                                                         true)),
              Texts{"Hostile"});
    EXPECT_EQ(controller.GetTypeNames(2, "Bass Pack", 2, TestInstruments::kSynth), Texts{"Bass"});
    EXPECT_EQ(controller.GetTypeNames(2, "", 1, std::nullopt), (Texts{"Bass", "Lead", "Pad"}));
    EXPECT_EQ(log.Count("query failed"), 0);
}

TEST_F(FilterTest, CategoryNamesQueryRunsWithAndWithoutBrowsedInstruments)
{
    const auto run = [this](const BoundText& query)
    {
        Texts names;
        for (const auto& row : file.Query(query.text, query.values))
            names.push_back(row[0]);
        return names;
    };
    const std::string pattern = PresetBrowserController::BuildLikePattern("Sub");
    EXPECT_EQ(pattern, "%sub%");
    EXPECT_EQ(run(controller.BuildCategoryNamesQuery(pattern, "Subtypes_V2", "subtype_v2")), Texts{"Sub"});
    EXPECT_EQ(run(controller.BuildCategoryNamesQuery("%ar%", "Characteristics", "characteristic_key")),
              (Texts{"Dark", "Warm"}));
    controller.instrumentKeyValues = {TestInstruments::kSynth};
    EXPECT_EQ(run(controller.BuildCategoryNamesQuery(pattern, "Subtypes_V2", "subtype_v2")), Texts{"Sub"});
    controller.instrumentKeyValues.clear();
    EXPECT_EQ(run(controller.BuildCategoryNamesQuery(pattern, "Subtypes_V2", "subtype_v2")), Texts{});
}

TEST(FilterPredicates, LikePatternAndActiveFilters)
{
    EXPECT_EQ(PresetBrowserController::BuildLikePattern("Bass"), "%bass%");
    EXPECT_EQ(PresetBrowserController::BuildLikePattern("It's"), "%it's%");
    PresetBrowserController controller;
    EXPECT_FALSE(controller.HasActiveFilters());
    controller.typesFilter.mSelected = {"Bass"};
    EXPECT_FALSE(controller.HasActiveFilters());
    controller.typesFilter.mSelected = {"Bass", "Pad"};
    EXPECT_TRUE(controller.HasActiveFilters());
    EXPECT_FALSE(controller.HasActiveFiltersExceptTypes());
    controller.SetSearchText("x");
    EXPECT_TRUE(controller.HasActiveFiltersExceptTypes());
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
