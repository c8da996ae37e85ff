// The parameter binding of widgets: entries and their controllers, the current entry, value
// writes, refreshes, and the parameter signals and slots added to the widget on demand.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::CallSlot;
using Testing::ErrorOf;
using Testing::FakeGenerator;
using Testing::RecordingBinding;

constexpr std::uint32_t kNone = IViewControlled::kDefaultParam;

// A widget as the widget classes make them: the component first, its binding second.
class BoundWidget : public SmartComponent, public RecordingBinding
{
public:
    BoundWidget(const std::string& name, FakeGenerator& generator, const std::vector<std::uint32_t>& ids)
        : SmartComponent(name), RecordingBinding(&generator, ids, this)
    {
    }
};

TEST(ViewControlled, InitNotifiesTheFirstBoundIdOnly)
{
    FakeGenerator generator;
    RecordingBinding binding(&generator, {kNone, 7, 9});
    EXPECT_EQ(binding.Ids(), (std::vector<std::int32_t>{-1, 7, 9}));
    EXPECT_EQ(binding.Notified(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(binding.GetParams()[0].controller, nullptr);
    EXPECT_TRUE(binding.HasControllers());
    EXPECT_EQ(generator.log, (std::vector<std::string>{"create 7", "create 9"}));

    EXPECT_EQ(ErrorOf([] { RecordingBinding(nullptr, {1}); }),
              "Init failed, ParameterController Generator is null for component ");
    EXPECT_EQ(ErrorOf([&] { binding.Init({}); }), "Init failed, no param id defined for component ");
}

TEST(ViewControlled, CurrentEntryAnswersEveryQuery)
{
    Corvane::Testing::LogCapture log;
    FakeGenerator generator;
    generator.Parameter(5).value = 0.25f;
    RecordingBinding binding(&generator, {5, 6, 5});
    // The first of two entries of one id answers; -1 asks the first entry.
    EXPECT_EQ(binding.GetParamValueString(5), "0.250000");
    EXPECT_EQ(&binding.GetParameterController(kNone), binding.GetParams()[0].controller.get());
    EXPECT_EQ(ErrorOf([&] { binding.GetParamName(42); }),
              "An IViewControlled does not have its IParameterController param_id 42");

    binding.SwitchParam(1);
    EXPECT_EQ(binding.GetParamName(5), "P6");
    EXPECT_EQ(binding.Notified(), (std::vector<bool>{false, true, false}));

    log.Clear();
    binding.updates.clear();
    binding.SwitchParam(5);
    EXPECT_EQ(binding.GetCurrentParamIdx(), 3);
    EXPECT_TRUE(log.Contains("Cannot find index 3 on the parameter controller list (size:3)"));
    EXPECT_EQ(binding.updates.back(), -1);
    // An entry beyond the list: every query logs and answers for the first entry.
    EXPECT_EQ(binding.GetParamName(6), "P5");
    binding.SwitchParam(-3);
    EXPECT_EQ(binding.GetCurrentParamIdx(), 0);
}

TEST(ViewControlled, SwitchingBeyondTwoEntriesLogsTheIndex)
{
    Corvane::Testing::LogCapture log;
    FakeGenerator generator;
    RecordingBinding binding(&generator, {5, 6});
    binding.SwitchParam(5);
    EXPECT_TRUE(log.Contains("Cannot find index 2 on the parameter controller list (size:2)")) << log.Text();
}

TEST(ViewControlled, ValueWrites)
{
    FakeGenerator generator;
    RecordingBinding binding(&generator, {1, 2, 3, 4});
    struct DiscreteCase
    {
        int items;
        int index;
        float written;
    };
    // Without items there is no position: 0, never a negative value.
    for (const DiscreteCase& c :
         {DiscreteCase{5, 2, 0.5f}, DiscreteCase{1, 3, 0.0f}, DiscreteCase{0, 2, 0.0f}})
    {
        generator.Parameter(1).items.assign(static_cast<std::size_t>(c.items), "item");
        generator.Parameter(1).value = -9.0f;
        binding.SetParamDiscreteIndexById(1, c.index, true);
        EXPECT_EQ(generator.Parameter(1).value, c.written) << c.items;
    }

    generator.Parameter(2).rawSize = 4;
    binding.SetParamTextById(2, "abcdef", true);
    EXPECT_EQ(generator.Parameter(2).raw, "abcd");
    binding.SetParamTextById(2, "ab", true);
    EXPECT_EQ(generator.Parameter(2).raw, std::string("ab\0\0", 4));

    // Only notified entries take the notified writes (an appended id is notified as the first of
    // its list); the reset takes each one's default.
    binding.Init({5});
    generator.Parameter(3).defaultValue = 0.3f;
    binding.SetParamNotified(2, 1);
    binding.SetNotifiedParamsValue(true, 0.8f);
    EXPECT_EQ(generator.Parameter(1).value, 0.8f);
    EXPECT_EQ(generator.Parameter(3).value, 0.8f);
    EXPECT_EQ(generator.Parameter(4).value, 0.0f);
    EXPECT_EQ(binding.GetNotifiedParamNames(), (std::vector<std::string>{"P1", "P3", "P5"}));
    binding.ResetAllParamsToDefault(true);
    EXPECT_EQ(generator.Parameter(3).value, 0.3f);
    EXPECT_EQ(generator.Parameter(5).value, 0.0f);
}

TEST(ViewControlled, RefreshAndRebinding)
{
    FakeGenerator generator;
    RecordingBinding binding(&generator, {9, kNone, 3});
    binding.RefreshAllParams();
    EXPECT_EQ(binding.updates, (std::vector<std::int32_t>{3, 9}));
    EXPECT_EQ(binding.changes, (std::vector<std::string>{"0:9", "2:3"}));

    binding.updates.clear();
    binding.changes.clear();
    binding.SetParamIdAtIdx(7, 12, true);
    EXPECT_EQ(binding.Ids(), (std::vector<std::int32_t>{9, -1, 3}));
    EXPECT_EQ(binding.changes, (std::vector<std::string>{"7:12"}));
    EXPECT_EQ(binding.updates, (std::vector<std::int32_t>{12}));

    generator.log.clear();
    binding.SetParamIdAtIdx(1, 4, false);
    binding.SetParamIdAtIdx(0, kNone, false);
    EXPECT_EQ(generator.log, (std::vector<std::string>{"create 4"}));
    EXPECT_EQ(binding.GetParams()[0].controller, nullptr);
    EXPECT_EQ(binding.GetParams()[1].midi.GetController(), binding.GetParams()[1].controller.get());

    binding.updates.clear();
    binding.OffsetParamIds([](std::size_t index) { return static_cast<int>(index) * 10; });
    EXPECT_EQ(binding.Ids(), (std::vector<std::int32_t>{-1, 14, 23}));
    EXPECT_EQ(binding.updates, (std::vector<std::int32_t>{14, 23}));
}

TEST(ViewControlled, LookupsAndChecks)
{
    FakeGenerator generator;
    generator.Parameter(2).items = {"a", "b"};
    RecordingBinding binding(&generator, {1, 2});
    EXPECT_EQ(&binding.GetMidiAssignable(77), &binding.GetParams()[0].midi);
    EXPECT_EQ(&binding.GetMidiAssignable(2), &binding.GetParams()[1].midi);
    EXPECT_EQ(ErrorOf([&] { binding.GetParameterControllerAt(2); }),
              "IViewControlled: out of range ParameterController index 2");
    EXPECT_EQ(
        ErrorOf([&] { binding.CheckParamIsDiscrete(1); }),
        "IViewControlled - The parameter P1(attached to None) should be discrete but isn't, maybe you forgot "
        "to assign an item list for this parameter.");
    EXPECT_NO_THROW(binding.CheckDiscreteValueCount(2, 2));
    EXPECT_EQ(
        ErrorOf([&] { binding.CheckDiscreteValueCount(2, 3); }),
        "IViewControlled - The parameter P2(attached to None) have 2 discrete values but this not match to "
        "the component nb values (3)");
    RecordingBinding empty(&generator);
    EXPECT_EQ(ErrorOf([&] { empty.GetMidiAssignable(1); }),
              "Calling GetMidiAssignable on IViewControlled \"\" with no parameters.");
}

TEST(ViewControlled, TooltipRecords)
{
    FakeGenerator generator;
    generator.Parameter(4).value = 0.5f;
    RecordingBinding binding(&generator, {4});
    binding.tooltipColour = 0xFF102030u;
    std::vector<TooltipRecord> records(3);
    binding.FillTooltipInfo(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].paramId, 4);
    EXPECT_EQ(records[0].name, "P4");
    EXPECT_EQ(records[0].text, "50 %");
    EXPECT_EQ(records[0].colour, 0xFF102030u);
    EXPECT_EQ(records[0].valueString, "0.500000");
    binding.tooltipName = "Level";
    binding.FillTooltipDescriptionInfo(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Level");
    EXPECT_EQ(records[0].text, "about P4");
    EXPECT_EQ(records[0].colour, 0x00FFFFFFu);
}

TEST(ViewControlled, SlotsAndSignalsByName)
{
    FakeGenerator generator;
    generator.Parameter(1).defaultValue = 0.6f;
    BoundWidget source("source", generator, {8});
    BoundWidget target("target", generator, {1, 2});

    SignalInfo info;
    EXPECT_FALSE(source.GetSignal("NoSuchSignal", info));
    ASSERT_TRUE(SignalConnector(source, target).CheckConnection("ParameterValueChanged", "SetParamValue"));
    source.EmitParameterValueChanged(0.75);
    EXPECT_EQ(generator.Parameter(1).value, 0.75f);
    EXPECT_EQ(generator.Parameter(2).value, 0.0f);

    CallSlot<void()>(target, "Parameter_NotifyAll");
    CallSlot<void(const std::string&)>(target, "ResetParam", std::string("ignored"));
    EXPECT_EQ(generator.Parameter(1).value, 0.6f);
    EXPECT_EQ(generator.Parameter(2).value, 0.6f);
    CallSlot<void(int)>(target, "SwitchParam", 1);
    EXPECT_EQ(target.GetCurrentParamIdx(), 1);
    EXPECT_EQ(target.Notified(), (std::vector<bool>{false, true}));
    CallSlot<void(int, int)>(target, "SetParamIdForIndex", 0, 30);
    EXPECT_EQ(target.Ids(), (std::vector<std::int32_t>{30, 2}));
    EXPECT_EQ(generator.log.back(), "rebind 1 to 30");
    EXPECT_EQ(Testing::SlotKind(target, "Parameter_NotifyIdx"), e_void_int_int);
    EXPECT_EQ(source.GetSignalType("DiscreteParameterValueChanged"), e_void_int);

    // A binding without component serves no name.
    RecordingBinding alone(&generator, {1});
    EXPECT_FALSE(alone.onSmartComponentSlotRegistered(&target, "SwitchParam"));
    EXPECT_FALSE(alone.onSmartComponentSignalRegistered(&target, "ParameterValueChanged"));
}

TEST(ViewControlled, EitherEndMayGoFirst)
{
    FakeGenerator generator;
    // The binding dies before its component: its slots and signals leave the component's tables.
    {
        SmartComponent emitter("emitter");
        auto component = std::make_unique<SmartComponent>("c");
        auto binding =
            std::make_unique<RecordingBinding>(&generator, std::vector<std::uint32_t>{1}, component.get());
        ASSERT_TRUE(SignalConnector(*component, *component)
                        .CheckConnection("ParameterValueChanged", "SetParamValue"));
        binding.reset();
        EXPECT_EQ(component->GetRegistrationListener(), nullptr);
        SignalInfo info;
        EXPECT_FALSE(component->GetSlot("SetParamValue", info));
        EXPECT_FALSE(component->GetSignal("ParameterValueChanged", info));
    }
    // The component dies first: the binding forgets it and dies cleanly later.
    {
        auto component = std::make_unique<SmartComponent>("c");
        RecordingBinding binding(&generator, {1}, component.get());
        ASSERT_TRUE(SignalConnector(*component, *component)
                        .CheckConnection("ParameterValueChanged", "SetParamValue"));
        component.reset();
        EXPECT_EQ(binding.GetComponent(), nullptr);
        binding.EmitParameterValueChanged(0.5);
        EXPECT_EQ(generator.Parameter(1).value, 0.0f);
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
