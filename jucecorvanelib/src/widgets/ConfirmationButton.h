#pragma once

#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class MessagePopup;

// A parameter-bound button that asks first ("confirmationbutton"): a press opens the shared
// message popup as a warning with its information text, and only "Ok" lets the press through,
// as if it had just been made; "Cancel" changes nothing.
class ConfirmationButton : public ButtonControlled
{
public:
    using ButtonControlled::ButtonControlled;
    ~ConfirmationButton() override;

    static std::unique_ptr<ConfirmationButton> Create(const xml_tools::Node& node, const std::string& name,
                                                      DeclarativeUI::SShared& shared);

    // Finds the layout's "MessagePopup"; throws when there is none of that class.
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void mouseDown(const juce::MouseEvent& e) override;

    void SetPopup(MessagePopup* shared) { popup = shared; }
    std::string infoText;

private:
    void Replay();

    MessagePopup* popup = nullptr;
    std::unique_ptr<juce::MouseEvent> pendingPress;
};

} // namespace Corvane::JuceCorvaneLib
