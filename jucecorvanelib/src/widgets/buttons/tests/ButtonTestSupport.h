#pragma once

// Helpers of the button tests: a build state whose parameters are fakes named "P<id>", widgets
// made through their registered creators from an element text, and mouse events.

#include "basictools/xml/XmlDocument.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

class ButtonBuild
{
public:
    ButtonBuild()
    {
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
        {
            if (name.size() < 2 || name[0] != 'P')
                return std::nullopt;
            return static_cast<std::uint32_t>(std::stoul(name.substr(1)));
        };
        DeclarativeUI::RegisterLibraryComponents(factory);
        root.setBounds(0, 0, 400, 300);
    }

    // A parameter "P<id>" with `count` discrete values (none: continuous) at a value.
    DeclarativeUI::Testing::FakeParameter& Parameter(std::uint32_t id, int count, float value = 0.0f)
    {
        DeclarativeUI::Testing::FakeParameter& p = generator.Parameter(id);
        p.items.clear();
        for (int i = 0; i < count; ++i)
            p.items.push_back("v" + std::to_string(i));
        p.value = value;
        return p;
    }

    // Builds an element as the layout builder does: the creator of its tag, then the generic
    // attributes, which end with the widget's own.
    template <typename W = DeclarativeUI::SmartComponent> W& Build(const std::string& element)
    {
        documents.push_back(DeclarativeUI::Testing::Parse(element));
        const xml_tools::Node& node = *documents.back()->root;
        const std::string tag(node.name(), node.name_size());
        const DeclarativeUI::ComponentEntry* entry = factory.Find(tag);
        if (entry == nullptr)
            throw std::runtime_error("no creator for " + tag);
        const xml_tools::Attribute* title = node.first_attribute("title");
        const std::string name = title != nullptr ? std::string(title->value(), title->value_size()) : "B";
        std::unique_ptr<DeclarativeUI::SmartComponent> widget = entry->create({node, name, shared});
        root.addChildComponent(*widget);
        DeclarativeUI::SmartComponent::GetSmartComponentAttribute(&node, *widget, shared);
        widget->UpdateAfterChildrenLoading();
        widgets.push_back(std::move(widget));
        W* typed = dynamic_cast<W*>(widgets.back().get());
        if (typed == nullptr)
            throw std::runtime_error("the widget of " + tag + " has another class");
        return *typed;
    }

    DeclarativeUI::Testing::FakeGenerator generator;
    DeclarativeUI::SShared shared;
    DeclarativeUI::ComponentFactory factory;
    DeclarativeUI::SmartComponent root{"root"};
    std::vector<std::unique_ptr<XmlDocument>> documents;
    std::vector<std::unique_ptr<DeclarativeUI::SmartComponent>> widgets;
};

// A mouse event on a component; `right` makes it a popup click.
inline juce::MouseEvent MouseAt(juce::Component& on, bool right = false)
{
    const juce::Point<float> at(2.0f, 2.0f);
    const juce::ModifierKeys mods(right ? juce::ModifierKeys::rightButtonModifier
                                        : juce::ModifierKeys::leftButtonModifier);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &on, &on, juce::Time(), at, juce::Time(), 1, false);
}

inline void Click(juce::Component& on, bool right = false)
{
    on.mouseDown(MouseAt(on, right));
    on.mouseUp(MouseAt(on, right));
}

} // namespace Corvane::JuceCorvaneLib::Testing
