#pragma once

// The shared state of one layout build as the smart components and their parameter bindings read
// it: the GUI-free part (constants, styles, templates, parameter lookup) and what the build adds
// for widgets.

#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
template <typename T> class TooltipManager;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IParameterControllerGenerator;
class IViewControlled;
class SmartComponent;

// One entry of the layout's "resolutions": its percentage name, image folder and root size.
struct Resolution
{
    std::string name;
    std::string path;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class SShared : public BasicShared
{
public:
    // The mode in which a pointer warp resets the pointer first.
    static constexpr int kPointerResetMode = 2;
    // Where the UI runs: 0 is the application's own window, anything else another program's UI.
    using Host = std::int32_t;

    // Named components of the build; signal connections resolve names here too.
    absl::flat_hash_map<std::string, SmartComponent*> namedComponents;
    // The action objects of the build by title; they live as long as this state.
    absl::flat_hash_map<std::string, std::unique_ptr<ISmartComponentListener>> componentListeners;
    // Makes the controllers of the widgets' parameter bindings; not owned.
    IParameterControllerGenerator* generator = nullptr;
    // When set, a parameter name that the lookup answers with -1 is an error.
    bool strictParamIds = false;
    // Placement checks each component against its parent's bounds.
    bool checkBounds = true;
    int mode = 0;

    std::vector<Resolution> resolutions;
    std::string currentResolution;
    float uiScale = 1.0f;
    Host host = 0;
    std::string resourcesFolder;
    // The size parameter's value text and id, set by the "__SIZE__" constant.
    std::string sizeValueText;
    std::int32_t sizeParameterId = -1;
    SmartComponent* rootComponent = nullptr;
    // The message manager once attached, and the tooltip managers of the shared components; not
    // owned.
    SmartComponent* messageManager = nullptr;
    TooltipManager<IViewControlled>* paramTooltipManager = nullptr;
    TooltipManager<SmartComponent>* textTooltipManager = nullptr;
    void* sampleService = nullptr;
    // Objects made by shared components (sample memories); they live as long as this state.
    std::vector<std::unique_ptr<ISmartComponentListener>> sharedObjects;
    // When set, every tag built is collected into usedComponents.
    bool recordUsedComponents = false;
    std::set<std::string> usedComponents;
    // Tabbed groups check themselves after their tabs are built.
    bool checkOption = false;
    bool isStandaloneApp = false;

    // Colour texts as the look and feel reads them (constants, literals, alpha and mix forms).
    std::uint32_t GetColour(std::string_view text) override;
    // The signals of a component, an action or a shared object by name; throws when the name
    // names none or an action that sends no signals.
    Signals* FindSignals(const std::string& name) override;
    // The slots of a component or an action by name; throws likewise.
    Slots* FindSlots(const std::string& name) override;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
