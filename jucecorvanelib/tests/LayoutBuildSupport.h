#pragma once

// Building a layout in a test: BuildLayout writes a layout text (and any files it includes) into
// a temporary folder and builds it with the UI builder into a root component; the result holds
// the builder, the root and the folder. Widgets are found by title with Get.
//
//     auto built = Testing::BuildLayout(R"(<gui syntax_version="2"><components>
//         <label title="Hello" x="10" y="10" w="80" h="20"/></components></gui>)");
//     ASSERT_TRUE(built.ok) << built.builder->GetLastError();
//     EXPECT_EQ(built.Get("Hello").getX(), 10);
//
// Parameters come from the fake controller generator (ids by number, named "P<id>").

#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/SharedComponentCreators.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "testsupport/TempFolder.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// A builder with fake parameters, stored settings in memory and an optional hook for widget tags
// of the test's own.
class TestUIBuilder : public UIBuilder
{
public:
    using CustomCreator = std::function<std::unique_ptr<SmartComponent>(
        const xml_tools::Node&, const std::string& tag, const std::string& name)>;

    explicit TestUIBuilder(SmartComponent* root, SShared::Host host = 0, std::uint64_t options = 0)
        : UIBuilder(nullptr, root, host, options)
    {
    }

    std::unique_ptr<IParameterController> CreateParameterController(std::uint32_t paramId,
                                                                    SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return parameters.CreateParameterController(paramId, component, view);
    }
    void RebindParameterController(IParameterController& controller, std::uint32_t paramId) override
    {
        parameters.RebindParameterController(controller, paramId);
    }
    std::unique_ptr<SmartComponent> CreateCustomComponent(const xml_tools::Node* node, const std::string& tag,
                                                          const std::string& name) override
    {
        return customComponents ? customComponents(*node, tag, name) : nullptr;
    }
    std::string GetProductName() override { return "Test"; }
    bool GetStoredString(const std::string& key, std::string& value) override
    {
        const auto found = stored.find(key);
        value = found == stored.end() ? std::string() : found->second;
        return !value.empty();
    }
    void StoreString(const std::string& key, const std::string& value) override { stored[key] = value; }

    FakeGenerator parameters;
    CustomCreator customComponents;
    std::map<std::string, std::string> stored;
};

struct BuiltLayout
{
    std::unique_ptr<Corvane::Testing::TempFolder> folder;
    std::unique_ptr<SmartComponent> root;
    std::unique_ptr<TestUIBuilder> builder;
    bool ok = false;

    // The component registered under the title; throws when there is none.
    SmartComponent& Get(const std::string& title) const
    {
        const auto& components = builder->GetSharedState().namedComponents;
        const auto found = components.find(title);
        if (found == components.end() || found->second == nullptr)
            throw std::runtime_error("no component " + title);
        return *found->second;
    }
};

// Files the layout includes, by name relative to the layout's folder.
using LayoutFiles = std::map<std::string, std::string>;

// Prepares a build without running it: the files written, the root sized, the builder made; the
// layout's folder is a resource path, so included files are found by their relative names.
inline BuiltLayout PrepareLayout(const std::string& layout, const LayoutFiles& files = {}, int width = 400,
                                 int height = 300, SShared::Host host = 0)
{
    BuiltLayout built;
    built.folder = std::make_unique<Corvane::Testing::TempFolder>("layout");
    built.folder->Write("layout.xml", layout);
    for (const auto& [name, content] : files)
        built.folder->Write(name, content);
    CSingleton<Resources>::getInstance()->AddNewResourcesPath(built.folder->Root().string());
    built.root = std::make_unique<SmartComponent>("root");
    built.root->setSize(width, height);
    built.builder = std::make_unique<TestUIBuilder>(built.root.get(), host);
    return built;
}

inline bool Run(BuiltLayout& built)
{
    built.ok = built.builder->BuildUI(built.folder->Path("layout.xml"));
    return built.ok;
}

inline BuiltLayout BuildLayout(const std::string& layout, const LayoutFiles& files = {}, int width = 400,
                               int height = 300)
{
    BuiltLayout built = PrepareLayout(layout, files, width, height);
    Run(built);
    return built;
}

// Tooltip managers that only keep their widgets: nothing is ever shown.
template <typename T> class QuietTooltips : public TooltipManager<T>
{
public:
    using TooltipManager<T>::TooltipManager;
    void timerCallback() override {}
};

// For layouts whose "sharedcomponents" ask for a message manager: it becomes a plain 50 x 10
// component titled "Message Manager", and both tooltip managers quiet ones.
inline void UseQuietMessageManager(BuiltLayout& built)
{
    SharedComponentCreators& creators = built.builder->GetSharedComponentCreators();
    creators.messageManager = [](const xml_tools::Node&, SShared&)
    {
        auto manager = std::make_unique<SmartComponent>("Message Manager");
        manager->setBounds(0, 0, 50, 10);
        return manager;
    };
    creators.paramTooltips = [](SmartComponent&)
    { return std::make_unique<QuietTooltips<IViewControlled>>("Tooltip_Listener"); };
    creators.textTooltips = [](SmartComponent*)
    { return std::make_unique<QuietTooltips<SmartComponent>>("Text"); };
}

// The text of an error without the "(file:line)" that exceptions append.
inline std::string WithoutLocation(const std::string& text)
{
    if (text.empty() || text.back() != ')')
        return text;
    const auto open = text.rfind('(');
    return open == std::string::npos ? text : text.substr(0, open);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
