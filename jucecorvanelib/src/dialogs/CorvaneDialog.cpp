#include "jucecorvanelib/src/dialogs/CorvaneDialog.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// Posted to the dialog when its non-modal window was hidden: the window is deleted once the
// notification that reported it has returned.
class CloseNonModalMessage : public juce::Message
{
};

// The agent, command-line tools and tests without a display must never try to open a window.
bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

int PlainInteger(const xml_tools::Node& node, const xml_tools::Node* style, const char* name, int fallback)
{
    const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(name, &node, style);
    if (attribute == nullptr)
        return fallback;
    return static_cast<int>(
        std::strtol(std::string(attribute->value(), attribute->value_size()).c_str(), nullptr, 10));
}

} // namespace

// ---- TempDialog ----

CorvaneDialog::TempDialog::TempDialog(CorvaneDialog& owner_, juce::Colour background)
    : juce::DialogWindow({}, background, true, true, 1.0f), owner(owner_)
{
}

void CorvaneDialog::TempDialog::paint(juce::Graphics& g)
{
    juce::ResizableWindow::paint(g);
    const juce::Rectangle<int> bar = getTitleBarArea();
    if (bar.isEmpty())
        return;
    g.reduceClipRegion(bar);
    g.setOrigin(bar.getPosition());
    getLookAndFeel().drawDocumentWindowTitleBar(*this, g, bar.getWidth(), bar.getHeight(), 6,
                                                juce::jmax(1, bar.getWidth() - 12), nullptr, true);
}

void CorvaneDialog::TempDialog::closeButtonPressed()
{
    owner.CloseComponent();
}

bool CorvaneDialog::TempDialog::escapeKeyPressed()
{
    // Escape asks what the close button asks (the dialog window alone would just hide itself).
    closeButtonPressed();
    return true;
}

// ---- CorvaneDialog ----

CorvaneDialog::CorvaneDialog(const std::string& name, int width, int height, juce::Component* centreAround_,
                             bool keepOnTop_)
    : SmartComponent(name), title(name), keepOnTop(keepOnTop_), requestedWidth(width),
      requestedHeight(height), centreAround(centreAround_), description("DialogDescription"),
      darkeningPanel(name + "_TransparentPanel")
{
    description.setVisible(true);
    addAndMakeVisible(description);
    darkeningPanel.setVisible(false);
    RegisterCreatedSignal("ButtonClosePressed", DeclarativeUI::e_void_void, closePressed);
    setBounds(getX(), getY(), requestedWidth, requestedHeight);
}

CorvaneDialog::~CorvaneDialog()
{
    if (window != nullptr)
    {
        window->removeComponentListener(this);
        window->removeFromDesktop();
        window->clearContentComponent();
        darkeningPanel.setVisible(false);
        setVisible(false);
        window.reset();
    }
    if (darkeningPanel.getParentComponent() != nullptr)
        darkeningPanel.getParentComponent()->removeChildComponent(&darkeningPanel);
    for (InputEntry& input : inputs)
        input.editor->removeListener(this);
    for (ButtonEntry& entry : buttons)
        entry.button->removeListener(this);
}

std::unique_ptr<CorvaneDialog> CorvaneDialog::Create(const DeclarativeUI::ComponentRequest& request)
{
    // Another program's UI must not get windows that stay above everything.
    auto dialog = std::make_unique<CorvaneDialog>(request.name, 0, 0, request.shared.rootComponent,
                                                  request.shared.host == 0);
    dialog->ReadDialogAttributes(request);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    dialog->inputPadding = PlainInteger(request.node, style, "padding-w", dialog->inputPadding);
    dialog->maximumInputLength = PlainInteger(request.node, style, "edit-length", dialog->maximumInputLength);
    return dialog;
}

void CorvaneDialog::ReadDialogAttributes(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node& node = request.node;
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &node);
    xml_tools::require_attribute(XMLUtils::GetAttribute("window-title", &node, style), SL_SOURCE_FILE,
                                 __LINE__, "window-title", request.name);
    title = *XMLUtils::GetResolvedAttribute(request.shared, "window-title", &node, style);
    const auto boolean = [&](const char* name) -> std::optional<bool>
    {
        // A "${NAME}" value names a numeric constant.
        const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(name, &node, style);
        if (attribute == nullptr)
            return std::nullopt;
        return XMLUtils::StringToBoolWithMacro({attribute->value(), attribute->value_size()},
                                               {node.name(), node.name_size()}, name,
                                               request.shared.numericConstants);
    };
    if (const auto darkening = boolean("darkening-parent"))
        darkeningPanel.GetBackground().SetColour(juce::Colour(*darkening ? 0x80000000u : 0x00FFFFFFu));
    if (const auto isModal = boolean("modal"))
        modal = *isModal;
}

// ---- Showing ----

void CorvaneDialog::ShowDarkeningPanel()
{
    if (parentPanel == nullptr)
        return;
    darkeningPanel.setBounds(darkeningPanel.getX(), darkeningPanel.getY(), parentPanel->getWidth(),
                             parentPanel->getHeight());
    darkeningPanel.setVisible(true);
    darkeningPanel.toFront(false);
}

void CorvaneDialog::CreateWindow(juce::Colour background)
{
    if (window != nullptr)
        DestroyWindow();
    window = std::make_unique<TempDialog>(*this, background);
    if (keepOnTop)
        window->setAlwaysOnTop(true);
    window->addComponentListener(this);
    window->setContentNonOwned(this, true);
    window->setName(juce::String::fromUTF8(title.c_str()));
    window->centreAroundComponent(centreAround.getComponent(), window->getWidth(), window->getHeight());
    window->addToDesktop(window->getDesktopWindowStyleFlags());
}

void CorvaneDialog::DestroyWindow()
{
    if (window == nullptr)
        return;
    window->removeComponentListener(this);
    window->removeFromDesktop();
    window->clearContentComponent();
    darkeningPanel.setVisible(false);
    setVisible(false);
    window.reset();
}

int CorvaneDialog::ShowInTempWindow()
{
    if (!HasDisplay())
    {
        WriteLog("gui", ELogLevel::Warning, "No display: the dialog ", GetTitle(), " cannot be shown");
        return -1;
    }
    ShowDarkeningPanel();
    CreateWindow(juce::Colour(kModalBackground));
    window->enterModalState(true, nullptr, false);
    Emit(DeclarativeUI::SmartComponentSignals::IsVisible);
    if (!inputs.empty())
        grabKeyboardFocus();
    // Device changes and UI reloads run inside the loop and may delete the dialog.
    juce::Component::SafePointer<CorvaneDialog> self(this);
    const int result = window->runModalLoop();
    if (self == nullptr)
        return -1;
    if (window != nullptr)
        window->exitModalState(result);
    CollectAttributeValues();
    DestroyWindow();
    Emit(DeclarativeUI::SmartComponentSignals::IsNotVisible);
    return result;
}

void CorvaneDialog::OpenComponent()
{
    if (modal)
    {
        ShowInTempWindow();
        return;
    }
    if (!HasDisplay())
    {
        WriteLog("gui", ELogLevel::Warning, "No display: the dialog ", GetTitle(), " cannot be shown");
        return;
    }
    ShowDarkeningPanel();
    CreateWindow(CSingleton<CvColour>::getInstance()->GetColour("window-bg"));
    window->setVisible(true);
    window->toFront(true);
    window->setAlwaysOnTop(true);
    Emit(DeclarativeUI::SmartComponentSignals::IsVisible);
    if (!inputs.empty())
        grabKeyboardFocus();
}

void CorvaneDialog::CloseComponent()
{
    if (closePressed)
        (*closePressed)();
    setVisible(false);
    if (modal)
        ExitModal(-1);
    else if (window != nullptr)
        window->setVisible(false);
}

void CorvaneDialog::ExitModal(int result)
{
    for (juce::Component* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        if (c->isCurrentlyModal(false))
        {
            c->exitModalState(result);
            return;
        }
    }
}

// ---- Content ----

void CorvaneDialog::SetDescription(const juce::String& text, int height)
{
    description.setText(text, juce::dontSendNotification);
    if (height == -1)
        height = getHeight() - verticalSpacing - buttonRowHeight;
    if (text.isEmpty())
        description.setBounds(description.getX(), description.getY(), 0, 0);
    else
        description.setBounds(descriptionMargin, verticalSpacing, getWidth() - 2 * descriptionMargin, height);
    ApplyChildLayout();
}

void CorvaneDialog::SetErrorDescription(const juce::String& text, bool)
{
    SetDescription(text, 30);
    description.setFont(description.getFont().boldened());
    description.setColour(juce::Label::textColourId, juce::Colour(kErrorColour));
    description.setVisible(true);
}

void CorvaneDialog::AddButton(const juce::String& text, Callback onClick)
{
    auto button = std::make_unique<juce::TextButton>(text);
    button->addListener(this);
    juce::TextButton& added = *button;
    buttons.push_back({std::move(button), std::move(onClick)});
    added.setVisible(true);
    addAndMakeVisible(added);
    ApplyChildLayout();
}

void CorvaneDialog::AddTextInput(const std::string& name, const std::string& label,
                                 const std::string& initialText, int height, int maximumLength,
                                 Callback onEvent, bool skip)
{
    auto editor = std::make_unique<juce::TextEditor>(juce::String::fromUTF8(name.c_str()));
    addAndMakeVisible(*editor);
    editor->setWantsKeyboardFocus(true);
    maximumInputLength = maximumLength;
    editor->setInputFilter(new juce::TextEditor::LengthAndCharacterRestriction(maximumLength, {}), true);
    editor->addListener(this);
    editor->setText(juce::String::fromUTF8(initialText.c_str()), false);
    editor->setBounds(editor->getX(), editor->getY(), getWidth() - 2 * inputPadding, height);
    const juce::String labelText = juce::String::fromUTF8(label.c_str());
    auto labelComponent = std::make_unique<juce::Label>(labelText, labelText);
    labelComponent->attachToComponent(editor.get(), true);
    labelComponent->setVisible(true);
    addAndMakeVisible(*labelComponent);
    inputLabels.push_back(std::move(labelComponent));
    inputs.push_back({std::move(editor), std::move(onEvent)});
    skipValidation.push_back(skip);
    ApplyChildLayout();
}

// ---- Values ----

void CorvaneDialog::CollectAttributeValues()
{
    for (const InputEntry& input : inputs)
        values[input.editor->getName().toStdString()] = input.editor->getText().toStdString();
}

std::string CorvaneDialog::GetAttributeValue(const std::string& name) const
{
    const auto found = values.find(name);
    if (found != values.end())
        return found->second;
    WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetAttributeValue"), "Attribute ", name,
             " not found for dialog ", GetTitle());
    return {};
}

// ---- Listeners ----

bool CorvaneDialog::RunCallback(const Callback& callback, const char* what)
{
    if (!callback)
    {
        WriteLog("gui", ELogLevel::Warning, "Dialog ", GetTitle(), ": ", what, " without a callback");
        return false;
    }
    return callback(this);
}

int CorvaneDialog::IndexOfButton(const juce::Button* button) const
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        if (buttons[i].button.get() == button)
            return static_cast<int>(i);
    }
    return -1;
}

void CorvaneDialog::buttonClicked(juce::Button* button)
{
    const int index = IndexOfButton(button);
    if (index < 0)
        return;
    // The callback may delete the dialog (a reload run from it): nothing of it is read afterwards.
    juce::Component::SafePointer<CorvaneDialog> self(this);
    const bool closes = RunCallback(buttons[static_cast<std::size_t>(index)].onClick, "a button");
    if (closes && self != nullptr)
        ExitModal(index);
}

void CorvaneDialog::OnTextInputEvent(juce::TextEditor& editor)
{
    for (const InputEntry& input : inputs)
    {
        if (input.editor.get() == &editor)
            RunCallback(input.onEvent, "a text input");
    }
}

void CorvaneDialog::textEditorTextChanged(juce::TextEditor& editor)
{
    OnTextInputEvent(editor);
}

void CorvaneDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    OnTextInputEvent(editor);
}

void CorvaneDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    OnTextInputEvent(editor);
}

void CorvaneDialog::componentVisibilityChanged(juce::Component& component)
{
    if (modal || window == nullptr || &component != window.get() || component.isVisible())
        return;
    CollectAttributeValues();
    postMessage(new CloseNonModalMessage());
}

void CorvaneDialog::handleMessage(const juce::Message& message)
{
    if (dynamic_cast<const CloseNonModalMessage*>(&message) == nullptr || window == nullptr)
        return;
    DestroyWindow();
    Emit(DeclarativeUI::SmartComponentSignals::IsNotVisible);
}

// ---- Smart component ----

void CorvaneDialog::visibilityChanged()
{
    RepaintPaintingBounds();
}

void CorvaneDialog::UpdateAfterChildrenLoading()
{
    parentPanel = dynamic_cast<SmartComponent*>(getParentComponent());
    if (parentPanel == nullptr)
        throw CException("The parent component of toplevel " + GetTitle() + " should be a smartcomponent",
                         SL_SOURCE_FILE, __LINE__);
    parentPanel->addChildComponent(darkeningPanel);
}

void CorvaneDialog::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    const int width = getWidth();
    const int height = getHeight();
    const int count = static_cast<int>(buttons.size());
    if (count > 0)
    {
        const int buttonWidth =
            (buttonSpacing + kButtonWidth) * count > width ? width / count - buttonSpacing : kButtonWidth;
        for (int k = 0; k < count; ++k)
            buttons[static_cast<std::size_t>(k)].button->setBounds(
                width - (count - k) * (buttonSpacing + buttonWidth),
                height - buttonRowHeight + verticalSpacing, buttonWidth,
                buttonRowHeight - 2 * verticalSpacing);
    }
    int y = verticalSpacing + description.getY() + description.getHeight();
    for (InputEntry& input : inputs)
    {
        const int inputHeight = input.editor->getHeight();
        input.editor->setBounds(inputPadding, y, width - 2 * inputPadding, inputHeight);
        y += verticalSpacing + inputHeight;
    }
    if (juce::Component* parent = getParentComponent(); parent != nullptr && parent != window.get())
        setCentreRelative(0.5f, 0.5f);
}

} // namespace Corvane::JuceCorvaneLib
