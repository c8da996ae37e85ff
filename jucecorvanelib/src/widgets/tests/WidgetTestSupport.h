#pragma once

// A layout build in miniature for widget tests: named parameters of a fake parameter set, layout
// elements parsed from text, and widgets made through the library's component factory.

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

class WidgetBuild
{
public:
    WidgetBuild()
    {
        DeclarativeUI::RegisterLibraryComponents(factory);
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [this](const std::string& name) -> std::optional<std::uint32_t>
        {
            const auto found = ids.find(name);
            if (found == ids.end())
                return std::nullopt;
            return found->second;
        };
    }

    // A parameter of the fake set, found by layouts under its name.
    DeclarativeUI::Testing::FakeParameter& Parameter(const std::string& name, std::uint32_t id,
                                                     std::vector<std::string> items = {})
    {
        ids[name] = id;
        DeclarativeUI::Testing::FakeParameter& parameter = generator.Parameter(id);
        parameter.name = name;
        parameter.items = std::move(items);
        return parameter;
    }

    // The widget the factory makes of the element's tag; the element stays alive with the build.
    template <typename Widget = DeclarativeUI::SmartComponent>
    std::unique_ptr<Widget> Make(const std::string& layout, const std::string& name = "W")
    {
        documents.push_back(DeclarativeUI::Testing::Parse(layout));
        const xml_tools::Node& node = *documents.back()->root;
        const DeclarativeUI::ComponentEntry* entry = factory.Find(std::string(node.name(), node.name_size()));
        if (entry == nullptr)
            throw std::runtime_error("no creator for " + layout);
        names.push_back(std::make_unique<std::string>(name));
        std::unique_ptr<DeclarativeUI::SmartComponent> made = entry->create({node, *names.back(), shared});
        auto* typed = dynamic_cast<Widget*>(made.get());
        if (typed == nullptr)
            throw std::runtime_error("the creator of " + layout + " made another class");
        made.release();
        return std::unique_ptr<Widget>(typed);
    }

    // The message of what the creator throws; empty when it throws nothing.
    std::string ErrorOf(const std::string& layout)
    {
        try
        {
            Make(layout);
        }
        catch (const std::exception& error)
        {
            return DeclarativeUI::Testing::MessageOf(error);
        }
        return {};
    }

    DeclarativeUI::ComponentFactory factory;
    DeclarativeUI::Testing::FakeGenerator generator;
    DeclarativeUI::SShared shared;
    std::map<std::string, std::uint32_t> ids;
    std::vector<std::unique_ptr<XmlDocument>> documents;
    std::vector<std::unique_ptr<std::string>> names;
};

} // namespace Corvane::JuceCorvaneLib::Testing
