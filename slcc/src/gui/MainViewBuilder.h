#pragma once

#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane
{
class IParameterSetOwner;
}

namespace Corvane::SonicLoom
{

// The control center's layout builder until the application's own builder exists: widgets bind to
// the device controller's parameters, named in layouts by their parameter names, and a device page
// is built into a component of the base GUI rather than into the root view.
class MainViewBuilder : public JuceCorvaneLib::DeclarativeUI::UIBuilder
{
public:
    explicit MainViewBuilder(JuceCorvaneLib::DeclarativeUI::SmartComponent* root);
    ~MainViewBuilder() override;

    // The parameter set that widgets bind to; until one is set no widget can bind a parameter.
    void SetParameterOwner(IParameterSetOwner* owner) { parameterOwner = owner; }

    // Builds a layout file's components into `parent`, which the base GUI holds; the names the
    // page registers are dropped again by ReleasePage.
    bool BuildPage(const std::string& layoutFile, JuceCorvaneLib::DeclarativeUI::SmartComponent& parent);
    // Deletes the page's widgets and forgets their names.
    void ReleasePage(JuceCorvaneLib::DeclarativeUI::SmartComponent& parent);
    // Deletes every built widget and forgets every name but the root's.
    void ReleaseAll();

    std::unique_ptr<IParameterController>
    CreateParameterController(std::uint32_t paramId, JuceCorvaneLib::DeclarativeUI::SmartComponent* component,
                              JuceCorvaneLib::DeclarativeUI::IViewControlled* view) override;
    void RebindParameterController(IParameterController& controller, std::uint32_t paramId) override;
    // A parameter's name, or its id written as a number.
    std::optional<std::uint32_t> FindParameterId(const std::string& name) override;
    std::string GetProductName() override { return "SonicLoom Control Rizovi"; }

private:
    IParameterSetOwner* parameterOwner = nullptr;
    // Names registered before the page was built; the page's own are the others.
    std::vector<std::string> namesBeforePage;
    bool pageBuilt = false;
};

} // namespace Corvane::SonicLoom
