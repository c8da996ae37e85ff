// The circular stepper: clicks step a discrete parameter, wrapping or stopping at the ends and
// passing over skipped values (no display needed).

#include "jucecorvanelib/src/widgets/buttons/CircularButton.h"
#include "basictools/CException.h"
#include "jucecorvanelib/src/widgets/buttons/tests/ButtonTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "testsupport/LogCapture.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;

TEST(CircularButton, ClicksStepThroughTheValues)
{
    struct Case
    {
        int count;
        int start;
        const char* attributes;
        std::vector<int> indexes; // after each click
    };
    for (const Case& c :
         {Case{4, 0, "", {1, 2, 3, 0}}, Case{4, 0, R"(step="-1")", {3, 2, 1, 0}},
          Case{4, 2, R"(wrap="false")", {3, 3}}, Case{4, 0, R"(step="5" wrap="0")", {3}},
          Case{4, 1, R"(values-skipped="2")", {3}}, Case{4, 1, R"(values-skipped="2,3")", {0}},
          Case{4, 2, R"(wrap="0" values-skipped="3")", {3}},
          Case{4, 2, R"(step="0" values-skipped="2")", {1}}, Case{4, 0, R"(step="-5")", {3, 2}},
          Case{1, 0, "", {0, 0}}})
    {
        Testing::ButtonBuild build;
        const float last = static_cast<float>(std::max(1, c.count - 1));
        auto& parameter = build.Parameter(1, c.count, static_cast<float>(c.start) / last);
        auto& button = build.Build<CircularButton>(
            std::string(R"(<circularbutton param="P1" x="0" y="0" w="20" h="20" )") + c.attributes + "/>");
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.indexes.size(); ++i)
        {
            button.mouseDown(Testing::MouseAt(button));
            EXPECT_TRUE(button.GetToggleState());
            button.mouseUp(Testing::MouseAt(button));
            EXPECT_FALSE(button.GetToggleState());
            seen.push_back(static_cast<int>(std::lround(parameter.value * last)));
        }
        EXPECT_EQ(seen, c.indexes) << c.count << " values from " << c.start << " " << c.attributes;
    }
}

TEST(CircularButton, SkippedValuesBySlotAndTheirLimits)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 4, 0.0f);
    auto& button = build.Build<CircularButton>(R"(<circularbutton param="P1" x="0" y="0" w="20" h="20"/>)");
    DeclarativeUI::Testing::CallSlot<void(int, int)>(button, "SetValueSkipped", 1, 1);
    Testing::Click(button);
    EXPECT_FLOAT_EQ(parameter.value, 2.0f / 3.0f);
    DeclarativeUI::Testing::CallSlot<void(int, int)>(button, "SetValueSkipped", 1, 0);
    parameter.value = 0.0f;
    Testing::Click(button);
    EXPECT_FLOAT_EQ(parameter.value, 1.0f / 3.0f);

    // Every value skipped through the slot: the click still ends.
    for (int i = 0; i < 4; ++i)
        DeclarativeUI::Testing::CallSlot<void(int, int)>(button, "SetValueSkipped", i, 1);
    Testing::Click(button);

    try
    {
        build.Build(R"(<circularbutton param="P1" values-skipped="0,1,7,9"/>)");
        ADD_FAILURE();
    }
    catch (const CException& e)
    {
        EXPECT_EQ(MessageOf(e),
                  "[CircularButton] You should not skip as many values as the number of discrete "
                  "values of the parameter controlled");
    }
    EXPECT_THROW(build.Build(R"(<circularbutton param="P1" values-skipped="x"/>)"), std::invalid_argument);
}

TEST(CircularButton, AContinuousParameterIsLoggedAndLeftAlone)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 4, 0.25f);
    auto& button = build.Build<CircularButton>(R"(<circularbutton param="P1" x="0" y="0" w="20" h="20"/>)");
    parameter.items.clear();
    Corvane::Testing::LogCapture log;
    Testing::Click(button);
    EXPECT_EQ(parameter.value, 0.25f);
    EXPECT_TRUE(log.Contains("Parameter is not discrete for circular button"));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
