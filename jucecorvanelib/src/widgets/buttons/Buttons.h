#pragma once

// The composed skin buttons: a plain IButton joined with one feature, chosen by the "ibutton"
// element's "type". Each variant is an instance of ButtonComposer named by an empty tag type.

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"
#include "jucecorvanelib/src/widgets/buttons/features/WithIcon.h"
#include "jucecorvanelib/src/widgets/buttons/features/WithMouseOverGroup.h"
#include "jucecorvanelib/src/widgets/buttons/features/WithParamIncrement.h"
#include "jucecorvanelib/src/widgets/buttons/features/WithToggleSwitch.h"

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class ComponentFactory;
}

struct MouseGroupButton
{
    static constexpr const char* kType = "mousegroup";
};
struct ToggleSwitch
{
    static constexpr const char* kType = "toggle-switch";
};
struct IconButton
{
    static constexpr const char* kType = "icon";
};
struct IncrementButton
{
    static constexpr const char* kType = "increment";
};

// An IButton with one feature: the feature's hooks run after the button's version of each
// operation, and its attributes join the button's map beside the constant "type".
template <typename Widget, typename Feature> class ButtonComposer : public IButton, public Feature
{
public:
    ButtonComposer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::uint32_t>& paramIds)
        : IButton(name, generator, paramIds)
    {
    }

    IButton& GetButton() override { return *this; }
    const IButton& GetButton() const override { return *this; }

    void PaintContent(juce::Graphics& g) override
    {
        IButton::PaintContent(g);
        Feature::PaintFeature(g);
    }
    void BeforePaintContent() override
    {
        IButton::BeforePaintContent();
        Feature::PrepareFeaturePaint();
    }
    void ApplyChildLayout() override
    {
        IButton::ApplyChildLayout();
        Feature::LayoutFeature();
    }
    void SetWidgetAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                             DeclarativeUI::SShared& shared) override
    {
        IButton::SetWidgetAttributes(node, style, shared);
        Feature::ReadFeatureAttributes(node, style, shared);
    }
    float GetValueForState(bool state) override
    {
        if (const std::optional<float> value = Feature::FeatureValueForState(state))
            return *value;
        return IButton::GetValueForState(state);
    }
    bool GetStateFromValue(std::uint32_t paramId) override
    {
        if (const std::optional<bool> state = Feature::FeatureStateFromValue(paramId))
            return *state;
        return IButton::GetStateFromValue(paramId);
    }
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override
    {
        static const DeclarativeUI::AttributesMap map = [this]
        {
            DeclarativeUI::AttributesMap m("ibutton", this->IButton::GetAttributesMap());
            m.DefConstant("type", DeclarativeUI::AttributeValue(std::string(Widget::kType)));
            Feature::AddAttributesToMap(m);
            return m;
        }();
        return map;
    }
};

using MouseGroupIButton = ButtonComposer<MouseGroupButton, WithMouseOverGroup>;
using ToggleSwitchIButton = ButtonComposer<ToggleSwitch, WithToggleSwitch>;
using IconIButton = ButtonComposer<IconButton, WithIcon>;
using IncrementIButton = ButtonComposer<IncrementButton, WithParamIncrement>;

// Registers "button", "icon-button", "buttoncontrolled", "icon-buttoncontrolled", "ibutton" and
// "circularbutton".
void RegisterButtonComponents(DeclarativeUI::ComponentFactory& factory);

} // namespace Corvane::JuceCorvaneLib
