#pragma once

#include "jucecorvanelib/src/dialogs/IMessagePopup.h"
#include "jucecorvanelib/src/widgets/CvTopLevelComponent.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class TextBox;

// The plain message popup of a layout ("message-popup"): a panel centred over its darkened parent
// that shows a titled message with up to three buttons, an optional check box and an optional
// details text box.
class MessagePopup : public CvTopLevelComponent, public IMessagePopup
{
public:
    explicit MessagePopup(const std::string& name);

    static std::unique_ptr<MessagePopup> Create(const DeclarativeUI::ComponentRequest& request);

    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    DeclarativeUI::SmartComponent* GetComponent() override { return this; }
    CvTopLevelComponent* GetTopLevelComponent() override { return this; }
    void ResetContent(int kind) override;
    void FindComponents() override;
    std::string GetPopupTypeName() const override { return "MessagePopup"; }

    TextBox* GetDetails() const { return details; }

private:
    TextBox* details = nullptr;
};

} // namespace Corvane::JuceCorvaneLib
