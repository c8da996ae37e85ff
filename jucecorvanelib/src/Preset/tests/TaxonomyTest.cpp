// The taxonomy tables and the conversion and repair of preset classifications.

#include "TestInstruments.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace Corvane::JuceCorvaneLib;

namespace
{

const char* const kSoundDesignerEntries[] = {
#include "jucecorvanelib/src/Preset/AcceptedSoundDesigners.inc"
};

// Makes the library serve another instrument for the lifetime of the object.
class ServedInstrument
{
public:
    explicit ServedInstrument(std::uint32_t id) : mPrevious(CurrentInstrumentId) { CurrentInstrumentId = id; }
    ~ServedInstrument() { CurrentInstrumentId = mPrevious; }

private:
    std::uint32_t mPrevious;
};

class Taxonomy : public ::testing::Test
{
protected:
    void SetUp() override { TestInstruments::Register(); }
};

} // namespace

TEST_F(Taxonomy, TablesIterateInByteOrder)
{
    const TaxonomyTable& instruments = GetInstrumentTypeTable();
    const TaxonomyTable& effects = GetEffectTypeTable();
    EXPECT_EQ(instruments.size(), 15U);
    EXPECT_EQ(effects.size(), 18U);
    EXPECT_EQ(instruments.begin()->first, "Bass");
    EXPECT_EQ(instruments.rbegin()->first, "Vocal");
    EXPECT_EQ(effects.begin()->first, "Custom");
    EXPECT_EQ(effects.rbegin()->first, "Utilities");
    EXPECT_EQ(std::next(instruments.begin())->first, "Brass & Winds");
    EXPECT_EQ(instruments.at("Lead").front(), "Solo Lead");
    EXPECT_EQ(instruments.at("Lead").back(), "Synced Lead");
    EXPECT_TRUE(instruments.at("Template").empty());
    EXPECT_TRUE(effects.at("Custom").empty());

    struct Group
    {
        const TaxonomyTable* table;
        const char* name;
        std::size_t size;
        const char* first;
        const char* last;
    };
    const Group groups[] = {
        {&GetInstrumentCharacteristicsTable(), "Characteristics", 46, "Acoustic", "Wah"},
        {&GetInstrumentCharacteristicsTable(), "Styles", 25, "Acid", "Warm"},
        {&GetInstrumentCharacteristicsTable(), "Genres", 51, "60s", "World"},
        {&GetEffectCharacteristicsTable(), "Characteristics", 39, "Acoustic", "Vocals"},
        {&GetEffectCharacteristicsTable(), "Styles", 27, "Airy", "Wide"},
        {&GetEffectCharacteristicsTable(), "Genres", 51, "60s", "World"},
    };
    for (const auto& g : groups)
    {
        EXPECT_EQ(g.table->size(), 3U);
        const auto& values = g.table->at(g.name);
        EXPECT_EQ(values.size(), g.size) << g.name;
        EXPECT_EQ(values.front(), g.first) << g.name;
        EXPECT_EQ(values.back(), g.last) << g.name;
    }
    const auto& characteristics = GetInstrumentCharacteristicsTable().at("Characteristics");
    EXPECT_EQ(characteristics[2], " Ad Libs");
    EXPECT_EQ(std::count(characteristics.begin(), characteristics.end(), "Ad Libs"), 0);
    const auto& effectGenres = GetEffectCharacteristicsTable().at("Genres");
    EXPECT_EQ(std::count(effectGenres.begin(), effectGenres.end(), "Soul / R&B"), 1);
    EXPECT_EQ(std::count(effectGenres.begin(), effectGenres.end(), "Latin"), 0);
}

TEST_F(Taxonomy, RemapsFollowTheServedInstrument)
{
    EXPECT_EQ(GetTypeRemapTable().at("Guitar"), "Keys");
    EXPECT_EQ(GetTypeRemapTable().at("Percussive"), "Drums");
    EXPECT_EQ(GetSubtypeRemapTable().count("Pitch"), 0U);
    EXPECT_EQ(GetSubtypeRemapTable().at("Piano").at("Grand Piano"),
              (std::pair<std::string, std::string>("Piano", "Acoustic Grand")));
    {
        ServedInstrument effect(TestInstruments::kEffect);
        EXPECT_EQ(GetTypeRemapTable().count("Guitar"), 0U);
        EXPECT_EQ(GetTypeRemapTable().size(), 6U);
        EXPECT_EQ(GetSubtypeRemapTable().at("Other").at("Template"),
                  (std::pair<std::string, std::string>("Template", "")));
        EXPECT_EQ(GetSubtypeRemapTable().at("Pitch").at("Harmonizer"),
                  (std::pair<std::string, std::string>("Pitch", "Harmony")));
    }
    EXPECT_EQ(GetTypeRemapTable().size(), 7U);
}

TEST_F(Taxonomy, AcceptedSoundDesignersAndRenames)
{
    EXPECT_EQ(std::size(kSoundDesignerEntries), 311U);
    EXPECT_EQ(AcceptedSoundDesigners.size(), 310U);
    const std::string name = kSoundDesignerEntries[10];
    EXPECT_EQ(AcceptedSoundDesigners.count(name), 1U);
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    EXPECT_EQ(AcceptedSoundDesigners.count(upper), 0U);
    EXPECT_EQ(AcceptedSoundDesigners.count(name + " "), 0U);

    EXPECT_EQ(LegacyCharacteristicRenames.size(), 14U);
    EXPECT_EQ(LegacyCharacteristicRenames.at("Hip Hop / Trap"), "Hip Hop/Trap");
    EXPECT_EQ(LegacyCharacteristicRenames.at("Quiet"), "");
}

TEST_F(Taxonomy, LegacyConversion)
{
    struct Case
    {
        const char* what;
        std::function<void(PresetDataId&)> fill;
        const char* type;
        const char* subtype;
        std::vector<std::string> legacy;
        PresetDataId::CharacteristicsMap characteristics;
    };
    const Case cases[] = {
        {"factory pad, first matching characteristic wins",
         [](PresetDataId& id)
         {
             id.mIsFactory = true;
             id.mLegacyType = "Pad";
             id.mLegacyCharacteristics = {"Soundtrack", "Long"};
         },
         "Pad",
         "Evolving Pad",
         {"Soundtrack"},
         {{"Genres", {"Soundtrack"}}}},
        {"factory ambient pad",
         [](PresetDataId& id)
         {
             id.mIsFactory = true;
             id.mLegacyType = "Pad";
             id.mLegacyCharacteristics = {"Quiet"};
         },
         "Pad",
         "Classic Synth Pad",
         {},
         {}},
        {"factory ambient pad with a soundtrack",
         [](PresetDataId& id)
         {
             id.mIsFactory = true;
             id.mLegacyType = "Pad";
             id.mLegacyCharacteristics = {"Soft", "Soundtrack"};
         },
         "Pad",
         "Atmosphere",
         {"Soft", "Soundtrack"},
         {{"Genres", {"Soundtrack"}}, {"Styles", {"Soft"}}}},
        {"user ambient pad",
         [](PresetDataId& id)
         {
             id.mLegacyType = "Pad";
             id.mLegacyCharacteristics = {"Quiet"};
         },
         "Pad",
         "Ambient Pad",
         {"Quiet"},
         {{"Characteristics", {"Quiet"}}}},
        {"the default preset keeps its sub-type empty",
         [](PresetDataId& id)
         {
             id.mName = "Default";
             id.mLegacyType = "Pad";
             id.mLegacyCharacteristics = {"Soundtrack"};
         },
         "Pad",
         "",
         {"Soundtrack"},
         {{"Genres", {"Soundtrack"}}}},
        {"upright piano",
         [](PresetDataId& id)
         {
             id.mInstrumentId = 16;
             id.mVariationIdx = 0;
         },
         "Piano",
         "Acoustic Upright",
         {},
         {}},
        {"grand piano", [](PresetDataId& id) { id.mInstrumentId = 28; }, "Piano", "Acoustic Grand", {}, {}},
        {"a remapped type", [](PresetDataId& id) { id.mType = "Percussive"; }, "Drums", "", {}, {}},
        {"a type no table knows",
         [](PresetDataId& id) { id.mType = "Glass Harp"; },
         "Custom",
         "Glass Harp",
         {},
         {}},
        {"brass",
         [](PresetDataId& id)
         {
             id.mLegacyType = "Brass";
             id.mLegacyCharacteristics = {"Warm"};
         },
         "Brass & Winds",
         "Synth Brass",
         {"Warm"},
         {{"Styles", {"Warm"}}}},
        {"funky keys",
         [](PresetDataId& id)
         {
             id.mLegacyType = "Keys";
             id.mLegacyCharacteristics = {"Funky"};
         },
         "Keys",
         "Plucked Keys",
         {"Funky"},
         {{"Styles", {"Funky"}}}},
        {"an arpeggio by its name",
         [](PresetDataId& id)
         {
             id.mName = "Big ARP line";
             id.mLegacyType = "Sequence";
             id.mLegacyCharacteristics = {"Noise"};
         },
         "Sequence",
         "Arpeggio",
         {"Noise"},
         {{"Characteristics", {"Noise"}}}},
        {"sound effects",
         [](PresetDataId& id)
         {
             id.mLegacyType = "SFX";
             id.mLegacyCharacteristics = {"Dry", "Noise"};
         },
         "Sound Effects",
         "Noise",
         {"Dry", "Noise"},
         {{"Characteristics", {"Dry", "Noise"}}}},
        {"an old piano sub-type",
         [](PresetDataId& id)
         {
             id.mType = "Piano";
             id.mSubtype = "Grand Piano";
         },
         "Piano",
         "Acoustic Grand",
         {},
         {}},
        {"an effect by its instrument",
         [](PresetDataId& id) { id.mInstrumentId = TestInstruments::kEffect; },
         "Reverb",
         "Room",
         {},
         {}},
        {"factory characteristics clean-up",
         [](PresetDataId& id)
         {
             id.mIsFactory = true;
             id.mType = "Lead";
             id.mSubtype = "Solo Lead";
             id.mCharacteristics = {{"Characteristics", {"Vintage Factory", "Long Release", "Long Release"}}};
         },
         "Lead",
         "Solo Lead",
         {},
         {{"Characteristics", {"Long", "Long Release"}}}},
    };
    for (const auto& c : cases)
    {
        PresetDataId id;
        id.mName = "Preset";
        c.fill(id);
        id.ConvertLegacyTaxonomy();
        EXPECT_EQ(id.mType, c.type) << c.what;
        EXPECT_EQ(id.mSubtype, c.subtype) << c.what;
        EXPECT_EQ(id.mLegacyCharacteristics, c.legacy) << c.what;
        EXPECT_EQ(id.mCharacteristics, c.characteristics) << c.what;
    }
}

TEST_F(Taxonomy, Repairs)
{
    PresetDataId id;
    id.mCharacteristics = {{"Styles", {"Dark", "Nope", "Warm"}}, {"Moods", {"x"}}};
    EXPECT_TRUE(id.RemoveUnknownCharacteristics());
    EXPECT_EQ(id.mCharacteristics,
              (PresetDataId::CharacteristicsMap{{"Styles", {"Dark", "Warm"}}, {"Moods", {"x"}}}));

    id.mType = "Bass";
    id.mSubtype = "Classic EP";
    EXPECT_TRUE(id.FixTypeFromSubtype());
    EXPECT_EQ(id.mType, "Electric Piano");
    id.mSubtype = "Nothing Known";
    EXPECT_FALSE(id.FixTypeFromSubtype());
    EXPECT_EQ(id.mType, "Electric Piano");

    PresetDataId effect;
    effect.mInstrumentId = TestInstruments::kEffect;
    effect.mType = "Reverb";
    effect.mSubtype = "Sub Bass";
    EXPECT_TRUE(effect.FixTypeFromSubtype());
    EXPECT_EQ(effect.mType, "EQ");

    PresetData preset;
    preset.mStringParameters = {{"x__STATE__RESERVED__", "a"}, {"__STATE__RESERVED_", "b"}, {"Keep", "c"}};
    EXPECT_TRUE(preset.RemoveReservedStateParameters());
    EXPECT_EQ(preset.mStringParameters,
              (PresetData::StringParameters{{"Keep", "c"}, {"__STATE__RESERVED_", "b"}}));
    EXPECT_FALSE(preset.RemoveReservedStateParameters());
}
