#pragma once

#include <functional>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// What the root view uses of the message popup of a layout (the descendant named
// "MessagePopup") to report a failed GUI load.
class IMessagePopup
{
public:
    // Kind 4: the error kind (title "Error", message cleared, buttons reset).
    static constexpr int kErrorKind = 4;

    virtual ~IMessagePopup() = default;
    virtual void SetKind(int kind) = 0;
    // Shows the message component only for a non-empty text.
    virtual void SetMessage(const std::string& text) = 0;
    // Button 0 to 2; a click runs the callback and closes the popup when it answers true and
    // the button closes.
    virtual void SetButton(int index, const std::string& text, std::function<bool()> callback, bool visible,
                           bool closes) = 0;
    // Shows the popup with its darkening overlay and brings it to the front.
    virtual void OpenComponent() = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
