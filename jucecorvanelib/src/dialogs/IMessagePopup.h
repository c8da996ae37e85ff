#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class CvTopLevelComponent;
class IButton;

namespace DeclarativeUI
{
class SmartComponent;
}

// The message popups of the library as their openers see them: a panel declared in a layout whose
// named children (title, icon, message, separator, up to three buttons, a check box) it finds,
// resets to a kind, fills with texts and callbacks, and fits to the length of the message.
class IMessagePopup
{
public:
    enum Kind : int
    {
        kSave = 0,
        kDelete = 1,
        kInfo = 3,
        kError = 4,
        kWarning = 5,
        kPlain = 6,
    };

    struct ButtonEntry
    {
        IButton* button = nullptr;
        std::function<bool()> onClick;
        bool closesPopup = true;
    };

    // The optional check box: a callback run by the clicks of chosen buttons while it is ticked.
    struct Checkbox
    {
        bool inUse = false;
        DeclarativeUI::SmartComponent* container = nullptr;
        IButton* button = nullptr;
        DeclarativeUI::SmartComponent* text = nullptr;
        std::function<bool()> callback;
        std::vector<int> triggerButtons;

        void Reset();
    };

    static constexpr int kButtonCount = 3;

    // The popup as its smart component and as its top-level panel (the same object).
    virtual DeclarativeUI::SmartComponent* GetComponent() = 0;
    virtual CvTopLevelComponent* GetTopLevelComponent() = 0;
    virtual ~IMessagePopup();
    // Title and icon of the kind, message hidden and empty, the first present button "Ok" (button
    // 1) or empty, closing, the others hidden; the check box unused.
    virtual void ResetContent(int kind);
    // Finds the named children; throws CException when the name or a mandatory child is wrong.
    virtual void FindComponents();
    virtual std::string GetPopupTypeName() const = 0;

    // Shows the message only for a non-empty text, then fits the popup to it.
    void SetMessage(std::string_view text);
    // Button 0, 1 or 2; nothing when the popup has no button there.
    void SetButton(int index, const std::string& text, const std::function<bool()>& onClick, bool visible,
                   bool closesPopup);
    void SetCheckbox(std::string_view text, std::function<bool()> callback,
                     const std::vector<int>& triggerButtons, bool ticked);
    // Runs the callbacks of a click on one of the popup's components; closes when asked.
    void OnButtonClicked(DeclarativeUI::SmartComponent* clicked);
    // Resizes the message, and the popup around it, to the laid-out text.
    void FitToMessage(std::string_view text);

    DeclarativeUI::SmartComponent* GetTitleComponent() const { return title; }
    DeclarativeUI::SmartComponent* GetTitleIconComponent() const { return titleIcon; }
    DeclarativeUI::SmartComponent* GetMessageComponent() const { return message; }
    IButton* GetButton(int index) const;
    const Checkbox& GetCheckbox() const { return checkbox; }
    int GetOtherHeight() const { return otherHeight; }
    bool autoResize = true;

protected:
    // Forgets a child that is going away.
    void ForgetComponent(const DeclarativeUI::SmartComponent* component);

    DeclarativeUI::SmartComponent* title = nullptr;
    DeclarativeUI::SmartComponent* titleIcon = nullptr;
    DeclarativeUI::SmartComponent* message = nullptr;
    DeclarativeUI::SmartComponent* separator = nullptr;
    std::array<ButtonEntry, kButtonCount> buttons{};
    Checkbox checkbox;
    int otherHeight = 0;
    bool fitting = false;
};

} // namespace Corvane::JuceCorvaneLib
