#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/TextBox.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A text box bound to one parameter: a data parameter (a name, or a 32-bit number stored as
// bytes) or a discrete one shown as its step number. Committed text is written back to the
// parameter inside one change gesture that the validation closes.
class TextBoxControlled : public TextBox, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when the parameter is neither data nor discrete, or discrete with a text
    // data type.
    TextBoxControlled(const std::string& name, const STextBoxAttribute& attributes, std::uint32_t paramId,
                      DeclarativeUI::SShared& shared);
    ~TextBoxControlled() override;

    void UpdateViewFromModel(std::uint32_t paramId) override;
    bool RegisterSignalImpl(const std::string& name) override;
    void NotifyTextChanged() override;
    void NotifyTextValidated(bool success) override;

    bool IsChangeGestureOpen() const { return changeGesture; }

private:
    struct UpdatedSignal;

    bool changeGesture = false;
    std::unique_ptr<UpdatedSignal> updated;
};

} // namespace Corvane::JuceCorvaneLib
