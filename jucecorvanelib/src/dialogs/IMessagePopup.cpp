#include "jucecorvanelib/src/dialogs/IMessagePopup.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/CvTopLevelComponent.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"
#include "logging/Log.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

namespace
{

bool AnswerTrue()
{
    return true;
}

// The icon font's glyphs: save, delete, and the circled "i" of information, errors and warnings.
constexpr const char* kSaveGlyph = "\xEE\xA8\x9C";
constexpr const char* kDeleteGlyph = "\xEE\xA8\x8A";
constexpr const char* kInfoGlyph = "\xEE\xA4\x8E";

} // namespace

void IMessagePopup::Checkbox::Reset()
{
    inUse = false;
    callback = AnswerTrue;
    triggerButtons.clear();
}

IMessagePopup::~IMessagePopup() = default;

IButton* IMessagePopup::GetButton(int index) const
{
    return index >= 0 && index < kButtonCount ? buttons[static_cast<std::size_t>(index)].button : nullptr;
}

void IMessagePopup::FindComponents()
{
    SmartComponent* popup = GetComponent();
    const std::string name = popup->GetTitle();
    const std::string typeName = GetPopupTypeName();
    if (name.find(typeName) == std::string::npos)
        throw CException("Popup title must have the format \"<some optional string> " + typeName + "\"",
                         SL_SOURCE_FILE, __LINE__);
    const auto child = [&](const char* suffix) { return popup->FindChild(name + suffix, true); };
    title = child(" Title");
    titleIcon = child(" Title Icon");
    message = child(" Message");
    if (title == nullptr || message == nullptr)
        throw CException("Missing mandatory component in IMessagePopup", SL_SOURCE_FILE, __LINE__);
    separator = child(" Separator");
    otherHeight = popup->getHeight() - message->getHeight();
    checkbox = {};
    checkbox.container = child(" Checkbox Container");
    if (checkbox.container != nullptr)
    {
        checkbox.button = dynamic_cast<IButton*>(child(" Checkbox"));
        checkbox.text = child(" Checkbox Text");
    }
    for (int i = 0; i < kButtonCount; ++i)
        buttons[static_cast<std::size_t>(i)].button =
            dynamic_cast<IButton*>(child((" Buttons " + std::to_string(i + 1)).c_str()));
    if (auto* listener = dynamic_cast<DeclarativeUI::ISmartComponentListener*>(popup))
    {
        for (const ButtonEntry& entry : buttons)
        {
            if (entry.button != nullptr)
                entry.button->AddListener(listener);
        }
        // A click on the box itself counts as a click on no button.
        if (checkbox.button != nullptr)
            checkbox.button->AddListener(listener);
    }
    ResetContent(kPlain);
}

void IMessagePopup::ResetContent(int kind)
{
    const char* text = "Info";
    const char* glyph = kInfoGlyph;
    switch (kind)
    {
    case kSave:
        text = "Save";
        glyph = kSaveGlyph;
        break;
    case kDelete:
        text = "Delete";
        glyph = kDeleteGlyph;
        break;
    case kError:
        text = "Error";
        break;
    case kWarning:
        text = "Warning";
        break;
    default:
        break;
    }
    if (title != nullptr)
    {
        title->SetText(text);
        if (titleIcon != nullptr)
            titleIcon->SetText(glyph);
    }
    if (message != nullptr)
    {
        message->setVisible(false);
        message->SetText({});
    }
    FitToMessage({});
    for (int i = 0; i < kButtonCount; ++i)
        SetButton(i, i == 0 ? "Ok" : "", AnswerTrue, true, true);
    checkbox.Reset();
    if (checkbox.container != nullptr)
        checkbox.container->setVisible(false);
    if (checkbox.text != nullptr)
        checkbox.text->SetText({});
    const auto hide = [this](int index)
    {
        if (IButton* button = GetButton(index))
            button->Hide();
    };
    if (GetButton(0) != nullptr)
    {
        hide(1);
        hide(2);
    }
    else if (GetButton(1) != nullptr)
        hide(2);
}

void IMessagePopup::SetMessage(std::string_view text)
{
    if (message == nullptr)
        return;
    message->setVisible(!text.empty());
    message->SetText(std::string(text));
    FitToMessage(text);
}

void IMessagePopup::SetButton(int index, const std::string& text, const std::function<bool()>& onClick,
                              bool visible, bool closesPopup)
{
    if (index < 0 || index >= kButtonCount)
    {
        WriteLog("gui", ELogLevel::Warning, "Popup ", GetComponent()->GetTitle(), ": no button index ",
                 index);
        return;
    }
    ButtonEntry& entry = buttons[static_cast<std::size_t>(index)];
    if (entry.button == nullptr)
        return;
    entry.button->SetText(text);
    entry.button->Show();
    entry.button->setVisible(visible);
    entry.onClick = onClick;
    entry.closesPopup = closesPopup;
}

void IMessagePopup::SetCheckbox(std::string_view text, std::function<bool()> callback,
                                const std::vector<int>& triggerButtons, bool ticked)
{
    if (checkbox.container == nullptr || checkbox.button == nullptr || checkbox.text == nullptr)
    {
        WriteLog("gui", ELogLevel::Warning, "Trying to use a checkbox in a popup that does not have it.");
        return;
    }
    checkbox.inUse = true;
    checkbox.text->SetText(std::string(text));
    checkbox.callback = std::move(callback);
    checkbox.triggerButtons = triggerButtons;
    checkbox.container->setVisible(true);
    checkbox.button->SetToggleState(ticked);
}

void IMessagePopup::OnButtonClicked(SmartComponent* clicked)
{
    int index = kButtonCount;
    for (int i = 0; i < kButtonCount; ++i)
    {
        if (clicked != nullptr && buttons[static_cast<std::size_t>(i)].button == clicked)
            index = i;
    }
    bool close = false;
    if (index < kButtonCount)
    {
        // Copied: the callback may set the button again.
        const ButtonEntry entry = buttons[static_cast<std::size_t>(index)];
        if (entry.onClick)
            close = entry.onClick() && entry.closesPopup;
        else
            WriteLog("gui", ELogLevel::Warning, "Popup ", GetComponent()->GetTitle(), ": button ", index + 1,
                     " without a callback");
    }
    if (checkbox.inUse && checkbox.button != nullptr && checkbox.button->GetToggleState() &&
        std::find(checkbox.triggerButtons.begin(), checkbox.triggerButtons.end(), index) !=
            checkbox.triggerButtons.end())
    {
        if (checkbox.callback)
            checkbox.callback();
    }
    if (close)
    {
        if (CvTopLevelComponent* panel = GetTopLevelComponent())
            panel->CloseComponent();
    }
}

void IMessagePopup::FitToMessage(std::string_view text)
{
    SmartComponent* popup = GetComponent();
    if (!autoResize || message == nullptr || popup == nullptr)
        return;
    fitting = true;
    const TextDrawable& layer = message->GetTextLayer();
    const juce::Font font = layer.GetFont();
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText(font, juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), 0.0f,
                            0.0f, static_cast<float>(message->getWidth()),
                            juce::Justification(layer.GetJustification()));
    const float textHeight = glyphs.getBoundingBox(0, -1, true).getHeight();
    const int messageHeight = static_cast<int>(static_cast<float>(otherHeight) * 0.15f + textHeight);
    message->setSize(message->getWidth(), messageHeight);
    message->SetTextFont(font, true);

    std::array<int, kButtonCount> fromBottom{};
    for (int i = 0; i < kButtonCount; ++i)
    {
        if (IButton* button = GetButton(i))
            fromBottom[static_cast<std::size_t>(i)] = popup->getHeight() - button->getY();
    }
    popup->setSize(popup->getWidth(), messageHeight + otherHeight);
    if (dynamic_cast<SmartComponent*>(popup->getParentComponent()) != nullptr)
        popup->StoreRelativeBoundsInParent();
    popup->UpdateDrawableBounds();
    for (SmartComponent* child : {title, separator, message})
    {
        if (child != nullptr)
            child->StoreRelativeBoundsInParent();
    }
    for (int i = 0; i < kButtonCount; ++i)
    {
        if (IButton* button = GetButton(i))
        {
            button->setTopLeftPosition(button->getX(),
                                       popup->getHeight() - fromBottom[static_cast<std::size_t>(i)]);
            button->StoreRelativeBoundsInParent();
        }
    }
    fitting = false;
    popup->repaint();
}

void IMessagePopup::ForgetComponent(const SmartComponent* component)
{
    for (SmartComponent** field :
         {&title, &titleIcon, &message, &separator, &checkbox.container, &checkbox.text})
    {
        if (*field == component)
            *field = nullptr;
    }
    if (checkbox.button != nullptr && static_cast<const SmartComponent*>(checkbox.button) == component)
        checkbox.button = nullptr;
    for (ButtonEntry& entry : buttons)
    {
        if (entry.button != nullptr && static_cast<const SmartComponent*>(entry.button) == component)
            entry.button = nullptr;
    }
}

} // namespace Corvane::JuceCorvaneLib
