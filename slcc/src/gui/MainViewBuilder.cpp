#include "slcc/src/gui/MainViewBuilder.h"

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "slcc/src/Controller/IParameterSetOwner.h"
#include "slcc/src/Controller/USBParameterController.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::SonicLoom
{
using JuceCorvaneLib::DeclarativeUI::SmartComponent;

MainViewBuilder::MainViewBuilder(SmartComponent* root) : UIBuilder(nullptr, root) {}

MainViewBuilder::~MainViewBuilder() = default;

bool MainViewBuilder::BuildPage(const std::string& layoutFile, SmartComponent& parent)
{
    namesBeforePage.clear();
    for (const auto& [name, component] : shared.namedComponents)
        namesBeforePage.push_back(name);
    pageBuilt = true;
    // The page's "components" node is read as if its parent were the root, with the parent's size as
    // the layout's PW and PH; the parent keeps its place in the base GUI.
    const juce::Rectangle<int> place = parent.getBounds();
    SmartComponent* const root = rootComponent;
    rootComponent = &parent;
    shared.numericConstants["PW"] = parent.getWidth();
    shared.numericConstants["PH"] = parent.getHeight();
    // The page's constants last as long as its build: the next page may define them again.
    const auto strings = shared.stringConstants;
    const auto colours = shared.colourConstants;
    const auto numbers = shared.numericConstants;
    // The resources folder stays the application's: the page's folder is not added.
    const bool built = BuildUI(layoutFile, {}, {}, false);
    shared.stringConstants = strings;
    shared.colourConstants = colours;
    shared.numericConstants = numbers;
    parent.setBounds(place);
    rootComponent = root;
    shared.numericConstants["PW"] = root->getWidth();
    shared.numericConstants["PH"] = root->getHeight();
    return built;
}

void MainViewBuilder::ReleasePage(SmartComponent& parent)
{
    parent.DeleteAllSmartChildren();
    if (!pageBuilt)
        return;
    pageBuilt = false;
    std::vector<std::string> pageNames;
    for (const auto& [name, component] : shared.namedComponents)
        if (std::find(namesBeforePage.begin(), namesBeforePage.end(), name) == namesBeforePage.end())
            pageNames.push_back(name);
    for (const std::string& name : pageNames)
        shared.namedComponents.erase(name);
    namesBeforePage.clear();
}

void MainViewBuilder::ReleaseAll()
{
    rootComponent->DeleteAllSmartChildren();
    shared.namedComponents.clear();
    shared.namedComponents["View Component"] = rootComponent;
    namesBeforePage.clear();
    pageBuilt = false;
}

std::unique_ptr<IParameterController>
MainViewBuilder::CreateParameterController(std::uint32_t paramId, SmartComponent*,
                                           JuceCorvaneLib::DeclarativeUI::IViewControlled* view)
{
    if (parameterOwner == nullptr)
        throw std::out_of_range("no parameter set to bind parameter " + std::to_string(paramId));
    return std::make_unique<USBParameterController>(paramId, parameterOwner, view);
}

// The control center's layouts never move a widget to another parameter; a widget that lets go of
// its parameters (on its destruction) destroys their controllers next, which detach themselves.
void MainViewBuilder::RebindParameterController(IParameterController&, std::uint32_t) {}

std::optional<std::uint32_t> MainViewBuilder::FindParameterId(const std::string& name)
{
    if (parameterOwner != nullptr)
    {
        try
        {
            return parameterOwner->GetParameterDescriptors().GetParamByName(name).id;
        }
        catch (const std::out_of_range&)
        {
        }
    }
    return UIBuilder::FindParameterId(name);
}

} // namespace Corvane::SonicLoom
