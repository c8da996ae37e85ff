#include "slcc/src/Controller/ParamValueConversions.h"

#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/TablePotardMapping.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;

using namespace Corvane;

namespace
{

SUSBParameterInfo Internal(const char* tag, float lo, float hi, bool inverted = false)
{
    SUSBParameterInfo info;
    info.internal = true;
    info.mapping = MappingTools::PotardMappingUtils::CreateMappingFromName(tag, -1, lo, hi);
    info.mapping.inverted = inverted;
    return info;
}

SUSBParameterInfo Device(std::int32_t kind, std::vector<std::string> items = {}, const char* name = "")
{
    SUSBParameterInfo info;
    info.id = 117;
    info.usbIds.type = kind;
    info.items = std::move(items);
    info.itemListUsed = !info.items.empty();
    info.name = name;
    return info;
}

struct RoundTrip
{
    const char* what;
    SUSBParameterInfo info;
    float scaled;
    float normalized;
};

std::ostream& operator<<(std::ostream& os, const RoundTrip& c)
{
    return os << c.what;
}

class ScaledAndNormalised : public ::testing::TestWithParam<RoundTrip>
{
};

// Every case converts both ways: scaled -> normalised, and normalised -> scaled.
TEST_P(ScaledAndNormalised, BothWays)
{
    const RoundTrip& c = GetParam();
    EXPECT_NEAR(GetNormalizedParamValue(c.info, c.scaled), c.normalized, 1e-6f);
    EXPECT_NEAR(GetScaledParamValue(c.info, c.normalized), c.scaled,
                1e-4f * std::fmax(1.0f, std::fabs(c.scaled)));
}

SUSBParameterInfo AudioControl(float lo, float hi)
{
    SUSBParameterInfo info = Device(0);
    info.mapping = MappingTools::PotardMappingUtils::CreateMappingFromName("linear", -1, lo, hi);
    return info;
}

SUSBParameterInfo WithItems(SUSBParameterInfo info, std::vector<std::string> items)
{
    info.items = std::move(items);
    info.itemListUsed = true;
    return info;
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ScaledAndNormalised,
    ::testing::Values(
        RoundTrip{"linear 0..100", Internal("linear", 0, 100), 25.0f, 0.25f},
        RoundTrip{"inverted 0..100", Internal("linear", 0, 100, true), 75.0f, 0.25f},
        RoundTrip{"range given high to low", Internal("linear", 100, 0), 25.0f, 0.75f},
        RoundTrip{"power over a range", Internal("X(2)", -10, 10), 0.0f, std::sqrt(0.5f)},
        RoundTrip{"own range ignores min and max", Internal("StToFreq(440,13)", 3, 7), 880.0f, 1.0f},
        RoundTrip{"harmonics", Internal("Harmonic(4)", 3, 7), 2.5f, 0.75f},
        RoundTrip{"internal options", WithItems(Internal("linear", 0, 1), {"a", "b", "c"}), 1.0f, 0.5f},
        RoundTrip{"audio control -96..12", AudioControl(-96, 12), -42.0f, 0.5f},
        RoundTrip{"clock index", Device(1, {"Internal", "SPDIF", "ADAT"}), 2.0f, 1.0f},
        RoundTrip{"sample rate", Device(2, {"44100", "48000", "96000"}), 48000.0f, 0.5f},
        RoundTrip{"highest sample rate", Device(2, {"44100", "48000", "96000"}), 96000.0f, 1.0f},
        RoundTrip{"buffer size", Device(6, {"Auto", "64", "128", "256"}, "Buffer Size"), 256.0f, 1.0f},
        RoundTrip{"buffer size auto", Device(6, {"Auto", "64", "128", "256"}, "Buffer Size"), 0.0f, 0.0f},
        RoundTrip{"other ASIO option", Device(6, {"Off", "On"}, "Safe Mode"), 1.0f, 1.0f}));

TEST(MappingRoute, ClampsIntoTheRangeAndTheTravel)
{
    const SUSBParameterInfo info = Internal("linear", 0, 100);
    EXPECT_EQ(GetNormalizedParamValue(info, -10.0f), 0.0f);
    EXPECT_EQ(GetNormalizedParamValue(info, 150.0f), 1.0f);
    EXPECT_EQ(GetScaledParamValue(info, 1.5f), 100.0f);
    EXPECT_EQ(GetScaledParamValue(info, -0.5f), 0.0f);
    // No range at all: every value normalises to Unmap(0).
    EXPECT_EQ(GetNormalizedParamValue(Internal("linear", 5, 5), 7.0f), 0.0f);
    EXPECT_EQ(GetNormalizedParamValue(Internal("reverse", 5, 5), 7.0f), 1.0f);
    // Not-a-number converts to nothing rather than spreading.
    EXPECT_EQ(GetNormalizedParamValue(Internal("StToFreq(440,13)", 0, 1), -5.0f), 0.0f);
}

TEST(MappingRoute, TableMappingsStayInsideTheirTable)
{
    const MappingTools::TablePotardMapping table({10.0f, 20.0f, 40.0f});
    SUSBParameterInfo info;
    info.internal = true;
    info.mapping = MappingTools::PotardMappingHolder(&table);
    info.mapping.inverted = true;
    EXPECT_EQ(GetScaledParamValue(info, 0.0f), 40.0f);
    EXPECT_EQ(GetScaledParamValue(info, 3.0f), 10.0f);
    EXPECT_EQ(GetNormalizedParamValue(info, 20.0f), 0.5f);
}

TEST(AudioControlRoute, RoundsAndReadsNarrowRegisters)
{
    EXPECT_EQ(GetScaledParamValue(AudioControl(0, 10), 0.25f), 3.0f);   // 2.5 away from zero
    EXPECT_EQ(GetScaledParamValue(AudioControl(-10, 0), 0.75f), -3.0f); // -2.5 away from zero
    SUSBParameterInfo narrow = AudioControl(-128, 127);
    narrow.valueWidth = 1;
    EXPECT_NEAR(GetNormalizedParamValue(narrow, 255.0f), 127.0f / 255.0f, 1e-6f); // 255 is -1
    SUSBParameterInfo word = AudioControl(-32768, 32767);
    word.valueWidth = 2;
    EXPECT_NEAR(GetNormalizedParamValue(word, 65535.0f), 32767.0f / 65535.0f, 1e-6f);
    SUSBParameterInfo wide = AudioControl(-100, 100);
    wide.valueWidth = 4;
    EXPECT_NEAR(GetNormalizedParamValue(wide, -5.0f), 0.475f, 1e-6f);
    // With an option list it scales to the index but still normalises through the mapping.
    SUSBParameterInfo options = WithItems(AudioControl(0, 4), {"a", "b", "c"});
    EXPECT_EQ(GetScaledParamValue(options, 0.5f), 1.0f);
    EXPECT_EQ(GetNormalizedParamValue(options, 1.0f), 0.25f);
}

TEST(IndexRoute, PositionsSelectItemsAndItemsSitOnPositions)
{
    const SUSBParameterInfo three = WithItems(Internal("linear", 0, 1), {"a", "b", "c"});
    const float positions[] = {0.2f, 0.5f, 0.9f, 1.0f, -1.0f, 7.0f};
    const float items[] = {0.0f, 1.0f, 2.0f, 2.0f, 0.0f, 2.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetScaledParamValue(three, positions[i]), items[i]) << positions[i];
    EXPECT_EQ(GetNormalizedParamValue(three, 9.0f), 1.0f);
    EXPECT_EQ(GetNormalizedParamValue(three, -4.0f), 0.0f);
    const SUSBParameterInfo one = WithItems(Internal("linear", 0, 1), {"only"});
    EXPECT_EQ(GetNormalizedParamValue(one, 0.0f), 0.0f);
    EXPECT_EQ(GetNormalizedParamValue(one, 5.0f), 0.0f);
    SUSBParameterInfo none = Internal("linear", 0, 1);
    none.itemListUsed = true;
    EXPECT_EQ(GetNormalizedParamValue(none, 3.0f), 0.0f);
    EXPECT_EQ(GetScaledParamValue(none, 0.7f), 0.0f);
}

TEST(DeviceLists, ValuesOffTheListAreLoggedAndGiveZero)
{
    LogCapture log;
    const SUSBParameterInfo rates = Device(2, {"44100", "48000", "96000"});
    EXPECT_EQ(GetNormalizedParamValue(rates, 22050.0f), 0.0f);
    EXPECT_TRUE(log.Contains("Invalid sample rate received from device: 22050"));

    const SUSBParameterInfo buffers = Device(6, {"Auto", "64", "128", "256"}, "Buffer Size");
    EXPECT_NEAR(GetNormalizedParamValue(buffers, 128.0f), 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(GetNormalizedParamValue(buffers, 100.0f), 0.0f);
    EXPECT_TRUE(log.Contains("Invalid buffer size received from device:  100 in parameter 117"));
    log.Clear();
    EXPECT_EQ(GetNormalizedParamValue(buffers, 0.0f), 0.0f);
    EXPECT_EQ(log.Text(), "");

    EXPECT_EQ(GetScaledParamValue(Device(2), 0.5f), 0.0f);
    EXPECT_TRUE(log.Contains("Sample rate array is empty"));
    EXPECT_EQ(GetScaledParamValue(Device(6, {}, "Buffer Size"), 0.5f), 0.0f);
    EXPECT_TRUE(log.Contains("Buffer size array is empty"));
}

TEST(DeviceLists, OtherKindsHaveNoConversion)
{
    LogCapture log;
    EXPECT_EQ(GetNormalizedParamValue(Device(3), 5.0f), 0.0f);
    EXPECT_TRUE(log.Contains("Wrong parameter type, can't get normalized value."));
    EXPECT_EQ(GetScaledParamValue(Device(7), 0.5f), 0.0f);
    EXPECT_TRUE(log.Contains("Wrong parameter type, can't get scaled value."));
}

TEST(DeviceLists, ItemsThatAreNotNumbersThrow)
{
    EXPECT_THROW(GetNormalizedParamValue(Device(2, {"fast"}), 48000.0f), std::invalid_argument);
    EXPECT_THROW(GetScaledParamValue(Device(2, {"fast"}), 0.0f), std::invalid_argument);
    EXPECT_THROW(GetScaledParamValue(Device(6, {"Auto", "lots"}, "Buffer Size"), 1.0f),
                 std::invalid_argument);
    EXPECT_THROW(GetNormalizedParamValue(Device(2, {"1e99"}), 48000.0f), std::out_of_range);
    EXPECT_EQ(GetNormalizedParamValue(Device(2, {" 44100.0", "48000Hz"}), 48000.0f), 1.0f);
}

} // namespace
