// The component flasher built from layouts: its step counts, the colours written tick by tick, other
// writers, finishing early, its own flash colours, refreshing the saved colour, layout errors and
// components that go away. Ticks are driven by hand; the timer's interval is only checked.

#include "jucecorvanelib/src/actions/ComponentFlasher.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::BuildLayout;
using DeclarativeUI::Testing::BuiltLayout;

constexpr juce::uint32 kSaved = 0xFF202830u;

struct Flashed
{
    explicit Flashed(
        const std::string& attributes,
        const std::string& children = R"(<smartcomponent title="Device Combo" flash-type="bg-color"/>)")
    {
        built = BuildLayout(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
              <component title="Device Combo" x="10" y="10" w="200" h="24" bg-color="#FF202830"/>
              <component title="Other" x="10" y="40" w="200" h="24" bg-color="#FF000000"/>
            </components><actions>
              <component-flasher title="Flash Device Combo OnChange" )" +
                            attributes + ">" + children + "</component-flasher></actions></gui>");
        if (!built.ok)
            return;
        flasher = dynamic_cast<ComponentFlasher*>(
            built.builder->GetSharedState().componentListeners.at("Flash Device Combo OnChange").get());
        combo = &built.Get("Device Combo");
    }
    juce::uint32 Colour(const SmartComponent& c) const
    {
        return DeclarativeUI::Testing::GetAttribute(c, "bg-color").ToColour().argb;
    }
    juce::uint32 Colour() const { return Colour(*combo); }
    void Write(SmartComponent& c, juce::uint32 argb)
    {
        DeclarativeUI::Testing::SetAttribute(c, "bg-color", juce::Colour(argb));
    }

    BuiltLayout built;
    ComponentFlasher* flasher = nullptr;
    SmartComponent* combo = nullptr;
};

juce::uint32 Tint(juce::uint32 from, juce::uint32 to, float p)
{
    return juce::Colour(from).interpolatedWith(juce::Colour(to), p).getARGB();
}

TEST(ComponentFlasher, DefaultsWriteFullStrengthThenFadeOutInTwentyTicks)
{
    Flashed f("");
    ASSERT_TRUE(f.built.ok) << f.built.builder->GetLastError();
    ComponentFlasher& flasher = *f.flasher;
    EXPECT_EQ(flasher.refreshRate, 20);
    EXPECT_EQ(flasher.fadeInSteps, 0u);
    EXPECT_EQ(flasher.holdSteps, 0u);
    EXPECT_EQ(flasher.fadeOutSteps, 20u);

    DeclarativeUI::Testing::CallSlot<void(int)>(flasher, "FlashComponentsInt", 3);
    EXPECT_TRUE(flasher.isTimerRunning());
    EXPECT_EQ(flasher.getTimerInterval(), 50);
    EXPECT_EQ(f.Colour(), 0xFFFFFFFFu) << "the first write is at full strength";
    for (int tick = 1; tick <= 20; ++tick)
    {
        flasher.timerCallback();
        EXPECT_EQ(f.Colour(), Tint(kSaved, 0xFFFFFFFFu, static_cast<float>(20 - tick) / 20.0f)) << tick;
    }
    EXPECT_EQ(f.Colour(), kSaved) << "the fade-out ends on the saved colour";
    EXPECT_FALSE(flasher.GetEntries().at(f.combo).active);
    flasher.timerCallback();
    EXPECT_FALSE(flasher.isTimerRunning());
    EXPECT_EQ(f.Colour(), kSaved);
}

TEST(ComponentFlasher, StepCountsFromMilliseconds)
{
    struct Case
    {
        int rate;
        unsigned int fadeIn, hold, fadeOut;
        unsigned int fadeInSteps, holdSteps, fadeOutSteps;
    };
    for (const Case c : {Case{20, 100, 0, 1000, 2, 0, 20}, Case{20, 0, 500, 10, 0, 10, 1},
                         Case{30, 50, 50, 0, 1, 1, 1}, Case{50, 0, 0, 1000, 0, 0, 50}})
    {
        const ComponentFlasherAttributes a = ComponentFlasher::StepsFor(c.rate, c.fadeIn, c.hold, c.fadeOut);
        EXPECT_EQ(a.fadeInSteps, c.fadeInSteps) << c.rate << " " << c.fadeIn;
        EXPECT_EQ(a.holdSteps, c.holdSteps) << c.rate << " " << c.hold;
        EXPECT_EQ(a.fadeOutSteps, c.fadeOutSteps) << c.rate << " " << c.fadeOut << " (at least one step)";
    }
}

TEST(ComponentFlasher, FadeInHoldAndFadeOutWithItsOwnColour)
{
    Flashed f(R"(refresh-rate="10" fade-in="200" hold="100" fade-out="200" flash-color="#80FF0000")");
    ASSERT_TRUE(f.built.ok) << f.built.builder->GetLastError();
    ComponentFlasher& flasher = *f.flasher;
    const float strength = 128.0f / 255.0f;
    flasher.StartFlash();
    EXPECT_EQ(flasher.getTimerInterval(), 100);
    std::vector<juce::uint32> seen{f.Colour()};
    for (int tick = 0; tick < 6; ++tick)
    {
        flasher.timerCallback();
        seen.push_back(f.Colour());
    }
    const juce::uint32 red = 0xFFFF0000u;
    EXPECT_EQ(seen, (std::vector<juce::uint32>{kSaved, // fade-in step 0 leaves the saved colour
                                               Tint(kSaved, red, strength / 2), // 1 of 2
                                               Tint(kSaved, red, strength),     // 2 of 2
                                               Tint(kSaved, red, strength),     // hold
                                               Tint(kSaved, red, strength / 2), // fade-out 1 of 2
                                               kSaved,                          // 0 of 2
                                               kSaved}));                       // over
    EXPECT_FALSE(flasher.isTimerRunning());

    // "FinishFlash" during the hold restores at once.
    flasher.StartFlash();
    flasher.timerCallback();
    flasher.timerCallback();
    flasher.timerCallback();
    EXPECT_EQ(f.Colour(), Tint(kSaved, red, strength));
    DeclarativeUI::Testing::CallSlot<void()>(flasher, "FinishFlash");
    EXPECT_EQ(f.Colour(), kSaved);
    EXPECT_FALSE(flasher.isTimerRunning());
}

TEST(ComponentFlasher, AnotherWriterKeepsItsColour)
{
    Flashed f("", R"(<smartcomponent title="Device Combo" flash-type="bg-color"/>
                     <smartcomponent title="Other" flash-type="bg-color" flash-color="#FF00FF00"/>)");
    ASSERT_TRUE(f.built.ok) << f.built.builder->GetLastError();
    SmartComponent& other = f.built.Get("Other");
    f.flasher->StartFlash();
    EXPECT_EQ(f.Colour(other), 0xFF00FF00u) << "its own flash colour";
    f.flasher->timerCallback();
    f.Write(*f.combo, 0xFF0000FFu);
    for (int tick = 0; tick < 25; ++tick)
        f.flasher->timerCallback();
    EXPECT_EQ(f.Colour(), 0xFF0000FFu) << "left as the other writer set it";
    EXPECT_EQ(f.Colour(other), 0xFF000000u) << "the other component faded back";
}

TEST(ComponentFlasher, SavedColourRefreshedOrKept)
{
    for (const bool refresh : {true, false})
    {
        Flashed f(refresh ? "" : R"(refresh-comp-color-on-flash="0")");
        ASSERT_TRUE(f.built.ok) << f.built.builder->GetLastError();
        f.Write(*f.combo, 0xFF404040u); // changed after registration
        f.flasher->StartFlash();
        f.flasher->FinishFlash();
        EXPECT_EQ(f.Colour(), refresh ? 0xFF404040u : kSaved) << refresh;
        f.Write(*f.combo, 0xFF606060u);
        f.flasher->FlashComponent(f.combo);
        f.flasher->FinishFlash();
        EXPECT_EQ(f.Colour(), 0xFF606060u) << "one component is always read again";
    }
}

TEST(ComponentFlasher, ComponentsThatGoAwayAndUnregisteredOnes)
{
    Flashed f("");
    ASSERT_TRUE(f.built.ok) << f.built.builder->GetLastError();
    f.flasher->FlashComponent(&f.built.Get("Other"));
    EXPECT_FALSE(f.flasher->isTimerRunning()) << "not registered: ignored";
    f.flasher->AddComponent(nullptr, "bg-color", ComponentFlasher::kNoColour);
    f.flasher->StartFlash();
    f.built.root->DeleteSmartChild(f.combo);
    EXPECT_TRUE(f.flasher->GetEntries().empty());
    f.flasher->timerCallback();
    f.flasher->FinishFlash();
}

TEST(ComponentFlasher, LayoutErrors)
{
    struct Case
    {
        const char* attributes;
        const char* child;
        const char* error;
    };
    const Case cases[] = {
        {"", R"(<smartcomponent title="X" flash-type="bg-color"/>)",
         "[ComponentFlasher] Unknown component X"},
        {"", R"(<smartcomponent title="Other" flash-type="glow"/>)",
         "[ComponentFlasher] Unknown flash-type in component-flasher Flash Device Combo OnChange: glow"},
        {"", R"(<smartcomponent title="Other" flash-type="x"/>)",
         "[ComponentFlasher] Attribute x for SmartComponent Other is not a color or is read only"},
        {"", R"(<smartcomponent title="Other"/>)", "flash-type"},
        {R"(refresh-rate="0")", "",
         "refresh-rate of component-flasher Flash Device Combo OnChange must be positive"},
        {R"(refresh-rate="-5")", "", "must be positive, not -5"},
    };
    for (const Case& c : cases)
    {
        Flashed f(c.attributes, c.child);
        EXPECT_FALSE(f.built.ok) << c.child;
        EXPECT_NE(f.built.builder->GetLastError().find(c.error), std::string::npos)
            << f.built.builder->GetLastError();
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
