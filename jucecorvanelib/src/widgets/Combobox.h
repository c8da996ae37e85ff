#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/ComboboxView.h"

#include <absl/container/flat_hash_map.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

struct SParameterAttribute;

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The parameter-bound drop-down list: its items are the texts of a discrete parameter's values,
// listed in a display order (with submenus, renames, disabled items and a section header), shown
// in a popup menu; the chosen item is written to the parameter, and every change of the parameter
// comes back to the shown text. A second two-valued parameter may appear as a toggle item.
class Combobox : public ComboboxView, public DeclarativeUI::IViewControlled
{
public:
    // Items of a submenu, by display position.
    struct Submenu
    {
        std::string title;
        std::vector<int> positions;
        bool enabled = true;
    };

    // Throws CException when a parameter is not discrete.
    Combobox(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
             const std::vector<std::uint32_t>& paramIds);
    ~Combobox() override;

    // Creator of "combobox".
    static std::unique_ptr<DeclarativeUI::SmartComponent>
    Create(const DeclarativeUI::ComponentRequest& request);

    void mouseDown(const juce::MouseEvent& e) override;
    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void PaintOverlay(juce::Graphics& g) override;
    // The parameter's value to the shown step; the id is ignored, the binding's current parameter read.
    void UpdateViewFromModel(std::uint32_t paramId) override;
    virtual void UpdateTextValue();
    virtual void UpdateModelFromView();

    void InitFromParameter();
    // Reads every attribute of the element; throws CException on the errors of the layout.
    void SetComboboxAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared,
                               const SParameterAttribute& parameters, bool singleParam);
    // The main list shows these steps in this order.
    void SetDisplayOrder(const std::vector<int>& steps);
    // Builds, shows and applies the popup; the chosen item id, 0 when dismissed.
    int ShowPopup();
    // The parameter step at the shown position, -1 for none.
    int GetParamIdxDisplayed();

    int GetDisplayValue() const { return displayValue; }
    const std::vector<int>& GetParamToDisplay() const { return paramToDisplay; }
    const std::vector<bool>& GetDisabledFlags() const { return disabledFlags; }
    const std::vector<Submenu>& GetSubmenus() const { return submenus; }
    bool HasAdditionalParam() const { return additionalParam; }

    // Set by code that changed the list behind an open popup: its choice is then dropped.
    std::atomic<bool> ignorePopupResult{false};

    bool header = true;
    bool usesIcon = false;
    juce::uint32 activeBackground = kNoColour;
    int itemHeight = -1;
    bool updateSelectedText = true;
    bool forceNotify = false;
    bool alignPopupRight = false;
    std::string headerName;
    bool showPopup = true;

protected:
    // "ClickOnItem", when a connection asked for it.
    void EmitClickOnItem(int position);

    int displayValue = 0;
    float itemHeightRatio = 1.0f;

private:
    struct ComboboxSignals;

    int TextCount();
    const std::vector<std::string>& Texts();
    void ResetDisplayOrder();
    std::vector<int> ParseOrderList(const std::string& value, const char* origin, int malformedLine,
                                    int tooManyLine, bool rejectNegative);
    void ReadRenames(const xml_tools::Node& node, const xml_tools::Node* style,
                     DeclarativeUI::SShared& shared);
    void AddSubMenu(const xml_tools::Node& submenu, DeclarativeUI::SShared& shared);
    int StepOfText(const std::string& text, const char* what, int line);
    void AddRenamedElements(const std::string& list);
    void SwitchToIdx(int step);
    std::string PopupText(int step);
    void SetItemText(const std::string& text, int step);
    juce::PopupMenu BuildMenu(int& toggleId, bool listChanged);

    std::vector<int> paramToDisplay;
    std::vector<int> displayToParam;
    unsigned positionCount = 0;
    std::size_t mainItemCount = 0;
    bool additionalParam = false;
    std::vector<bool> disabledFlags;
    absl::flat_hash_map<std::string, std::string> popupRenames;
    absl::flat_hash_map<std::string, std::string> shownRenames;
    std::vector<Submenu> submenus;
    std::unique_ptr<ComboboxSignals> signals;
};

} // namespace Corvane::JuceCorvaneLib
