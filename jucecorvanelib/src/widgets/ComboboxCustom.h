#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/ReferencePositionHandler.h"
#include "jucecorvanelib/src/widgets/Combobox.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class ButtonBase;

// A parameter-bound combo box that opens a panel of the layout instead of a popup menu: the
// panel holds one button per value, placed next to the combo box (or a named container), and a
// click on a button selects its value.
class ComboboxCustom : public Combobox,
                       public DeclarativeUI::ISmartComponentListener,
                       public DeclarativeUI::ReferencePositionHandler
{
public:
    ComboboxCustom(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::uint32_t paramId, DeclarativeUI::SmartComponent* panel);
    ~ComboboxCustom() override;

    // Creator of "combobox-custom"; throws CException when the panel is missing or cannot be placed.
    static std::unique_ptr<DeclarativeUI::SmartComponent>
    Create(const DeclarativeUI::ComponentRequest& request);

    void mouseDown(const juce::MouseEvent& e) override;
    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& e) override;
    bool onSmartComponentVisibilityRequested(DeclarativeUI::SmartComponent* component, bool visible) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    void OpenCustomComp();
    void CloseCustomComp();
    void CollectItemButtons();
    void RefreshItems();

    bool IsOpen() const { return open; }
    DeclarativeUI::SmartComponent* GetPanel() const { return panel; }
    const std::vector<ButtonBase*>& GetItems() const { return items; }

    std::string panelText;
    bool closeOnClick = true;
    bool closeOnDoubleClick = false;
    bool setItemText = false;
    bool itemNamesFromTexts = false;

private:
    void SelectItem(std::size_t index);
    void ClosePanel();
    void PlacePanel();
    void Forget(DeclarativeUI::SmartComponent* component);

    DeclarativeUI::SmartComponent* panel = nullptr;
    DeclarativeUI::ReferencePositionHandler* panelPosition = nullptr;
    bool open = false;
    std::vector<ButtonBase*> items;
    ButtonBase* closeButton = nullptr;
};

} // namespace Corvane::JuceCorvaneLib
