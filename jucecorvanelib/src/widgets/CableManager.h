#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/graphics/Cable.h"
#include "jucecorvanelib/src/graphics/CablePhysics.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

struct SParameterAttribute;
class CableInput;
class CableOutput;

// The patch panel: draws one hanging cable per plugged input between the cable inputs and
// outputs laid out inside it, lets the user plug and unplug by dragging and through right-click
// menus, and keeps every connection in the input's discrete parameter (the value index names
// the output), so connections are ordinary parameter values.
class CableManager : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::IViewControlled,
                     public juce::Timer
{
public:
    enum DragState : int
    {
        NoDrag = 0,
        DragFromFreeInput = 1,
        DragFromPluggedInput = 2,
        DragFromOutput = 3,
    };

    struct CableMenuItem
    {
        int index = 0;
        bool enabled = true;
    };
    struct CableSubMenu
    {
        std::string title;
        std::vector<CableMenuItem> items;
        bool enabled = true;
    };

    // Shows a menu attached to a component and answers the chosen item id (0 for none). The
    // default is the library's menu runner; tests without a display answer in its place.
    using MenuRunner = std::function<int(juce::PopupMenu&, juce::Component&)>;
    // The steady clock in milliseconds, and the mouse as the timer reads it.
    using Clock = std::function<std::int64_t()>;
    struct Pointer
    {
        juce::Point<float> screenPosition;
        bool buttonDown = false;
    };
    using PointerReader = std::function<Pointer()>;

    static constexpr int kTimerMs = 25;

    CableManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::uint32_t>& paramIds, int inputCount, int outputCount, int noneIndex,
                 int dragOutputIndex, const CablePhysics& physics);
    ~CableManager() override;

    // The creator of the "cablemanager" element.
    static std::unique_ptr<CableManager> Create(const xml_tools::Node& node, const std::string& name,
                                                DeclarativeUI::SShared& shared);

    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentDragged(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentShowingChanged(DeclarativeUI::SmartComponent* component, bool showing) override;
    void timerCallback() override;

    void AddInputSubMenu(const std::string& title, const std::string& displayOrder);
    void AddOutputSubMenu(const std::string& title, const std::string& displayOrder);
    // Redraws or hides the cable of one input.
    void UpdateCable(std::size_t input);

    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }
    void SetClock(Clock clock_) { clock = std::move(clock_); }
    void SetPointerReader(PointerReader reader) { pointerReader = std::move(reader); }

    int GetDragState() const { return dragState; }
    const CablePhysics& GetPhysics() const { return physics; }
    Cable& GetCable(std::size_t input) { return *cables.at(input); }
    Cable& GetDraggedCable() { return draggedCable; }
    const std::vector<CableSubMenu>& GetInputSubMenus() const { return inputSubMenus; }
    const std::vector<CableSubMenu>& GetOutputSubMenus() const { return outputSubMenus; }

private:
    int ValueCount(std::uint32_t paramId);
    // The value index the parameter holds now.
    int CurrentIndex(std::uint32_t paramId);
    // Writes a value index, kept inside the parameter's values.
    void Connect(std::uint32_t paramId, int index);
    // The output plugged at a value index; null when none is there.
    CableOutput* OutputAt(int index) const;
    int IndexOfInput(const DeclarativeUI::SmartComponent* component) const;
    int IndexOfOutput(const DeclarativeUI::SmartComponent* component) const;
    juce::Point<double> CentreOf(const juce::Component& component) const;
    void SetBorders(bool inputsOn, bool outputsOn);
    void ResetDraggedCable(const CableOutput* colourFrom, juce::Point<double> from, juce::Point<float> to);
    void ShowInputMenu(std::size_t input, DeclarativeUI::SmartComponent& target);
    void ShowOutputMenu(std::size_t output, DeclarativeUI::SmartComponent& target);
    const std::vector<std::string>& ValueNames();
    void SetMenuFlag(std::vector<CableSubMenu>& menus, int number, bool enabled, bool item);

    std::vector<std::uint32_t> paramIds;
    int inputCount = 0;
    int outputCount = 0;
    int noneIndex = 0;
    int dragOutputIndex = 0;
    CablePhysics physics;
    std::vector<std::unique_ptr<Cable>> cables;
    Cable draggedCable;
    std::vector<CableInput*> inputs;
    std::vector<CableOutput*> outputs;
    int dragState = NoDrag;
    std::vector<CableSubMenu> inputSubMenus;
    std::vector<CableSubMenu> outputSubMenus;
    MenuRunner menuRunner;
    Clock clock;
    PointerReader pointerReader;
};

} // namespace Corvane::JuceCorvaneLib
