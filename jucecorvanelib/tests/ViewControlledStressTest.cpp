// Many bound widgets connected to each other through their bindings' signals and slots,
// destroyed in a random order with signals still flowing: run under the address and thread
// sanitizers, where a slot called on a destroyed binding shows.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::FakeGenerator;
using Testing::RecordingBinding;

// The binding as a base of the widget, destroyed before the component part.
class BoundWidget : public SmartComponent, public RecordingBinding
{
public:
    BoundWidget(const std::string& name, FakeGenerator& generator, std::uint32_t id)
        : SmartComponent(name), RecordingBinding(&generator, {id}, this)
    {
    }
};

// One widget of the test: either one object, or a component and a binding of their own that die
// apart, in either order.
struct Slot
{
    std::unique_ptr<BoundWidget> widget;
    std::unique_ptr<SmartComponent> component;
    std::unique_ptr<RecordingBinding> binding;

    SmartComponent* Component() { return widget ? widget.get() : component.get(); }
    RecordingBinding* Binding() { return widget ? widget.get() : binding.get(); }
};

TEST(ViewControlledStress, WidgetsConnectedThroughTheirBindingsDieInAnyOrder)
{
    constexpr int kWidgets = 1000;
    FakeGenerator generator;
    std::mt19937 random(31);
    std::vector<Slot> slots(kWidgets);
    for (int i = 0; i < kWidgets; ++i)
    {
        const std::string name = "w" + std::to_string(i);
        const auto id = static_cast<std::uint32_t>(i % 50);
        if (i % 3 == 0)
        {
            slots[i].component = std::make_unique<SmartComponent>(name);
            slots[i].binding = std::make_unique<RecordingBinding>(&generator, std::vector<std::uint32_t>{id},
                                                                  slots[i].component.get());
        }
        else
        {
            slots[i].widget = std::make_unique<BoundWidget>(name, generator, id);
        }
    }
    for (int i = 0; i < kWidgets; ++i)
    {
        for (int k = 1; k <= 3; ++k)
        {
            SmartComponent& to = *slots[(i * 7 + k) % kWidgets].Component();
            SignalConnector connector(*slots[i].Component(), to);
            ASSERT_TRUE(connector.CheckConnection("ParameterValueChanged", "SetParamValue"));
            ASSERT_TRUE(connector.CheckConnection("DiscreteParameterValueChanged", "SwitchParam"));
            ASSERT_TRUE(
                connector.CheckConnection("ParameterValueChangedWithParamId", "Parameter_NotifyIdx($1,1)"));
        }
    }

    // Every part that can die on its own, in a random order.
    std::vector<std::function<void()>> deaths;
    for (Slot& slot : slots)
    {
        if (slot.widget)
            deaths.emplace_back([&slot] { slot.widget.reset(); });
        else
        {
            deaths.emplace_back([&slot] { slot.component.reset(); });
            deaths.emplace_back([&slot] { slot.binding.reset(); });
        }
    }
    std::shuffle(deaths.begin(), deaths.end(), random);
    std::size_t emitted = 0;
    for (std::size_t d = 0; d < deaths.size(); ++d)
    {
        deaths[d]();
        // Every surviving binding still signals what it is connected to.
        for (std::size_t k = 0; k < 3; ++k)
        {
            Slot& sender = slots[random() % kWidgets];
            if (RecordingBinding* binding = sender.Binding())
            {
                binding->EmitParameterValueChanged(0.5);
                binding->EmitDiscreteParameterValueChanged(0);
                binding->EmitParameterValueChangedWithParamId(0, 1.0f);
                ++emitted;
            }
        }
    }
    EXPECT_GT(emitted, 0u);
    EXPECT_EQ(generator.parameters.size(), 50u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
