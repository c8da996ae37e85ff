#include "jucecorvanelib/src/widgets/CvTopLevelComponent.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

// The overlay over the parent. Drawn by the OpenGL pass when a context renders the tree; painted
// here otherwise.
class CvTopLevelComponent::Overlay : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    void PaintContent(juce::Graphics& g) override
    {
        SmartComponent::PaintContent(g);
        const DeclarativeUI::CorvaneContext* context = GetCorvaneContext();
        if (context == nullptr || context->GetOpenGLContext() == nullptr)
            g.fillAll(juce::Colour(openGLOverlayColour));
    }
};

CvTopLevelComponent::CvTopLevelComponent(const std::string& name, std::uint8_t options_)
    : OpenGLRenderedSmartComponent(name), ISmartComponentListener(name),
      overlay(std::make_unique<Overlay>(name + "_TransparentPanel")), options(options_)
{
    overlay->clickOnMouseDown = true;
    overlay->AddListener(this);
    setWantsKeyboardFocus(true);
}

CvTopLevelComponent::~CvTopLevelComponent()
{
    overlay->RemoveListener(this);
    if (parentPanel != nullptr)
        parentPanel->RemoveListener(this);
    if (overlay->getParentComponent() != nullptr)
        overlay->getParentComponent()->removeChildComponent(overlay.get());
}

SmartComponent& CvTopLevelComponent::GetOverlay()
{
    return *overlay;
}

void CvTopLevelComponent::SetOption(std::uint8_t option, bool on)
{
    options = on ? static_cast<std::uint8_t>(options | option) : static_cast<std::uint8_t>(options & ~option);
}

std::unique_ptr<CvTopLevelComponent>
CvTopLevelComponent::Create(const DeclarativeUI::ComponentRequest& request)
{
    auto panel = std::make_unique<CvTopLevelComponent>(request.name, kCenterOnOpening);
    panel->SetAttributes(request.node, request.name, request.shared);
    return panel;
}

void CvTopLevelComponent::SetAttributes(const xml_tools::Node& node, const std::string& name,
                                        DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto flag = [&](const char* attribute, std::uint8_t option)
    {
        if (XMLUtils::GetAttribute(attribute, &node, style) != nullptr)
            SetOption(option,
                      XMLUtils::GetBoolAttribute(attribute, &node, style, false, shared.numericConstants));
    };
    flag("close-on-click", kCloseOnClick);
    flag("close-on-escape", kCloseOnEscape);
    flag("darkening-parent", kDarkeningParent);
    flag("rizovi-on-opening", kCenterOnOpening);
    flag("capture-all-keys", kCaptureAllKeys);
    if (HasOption(kDarkeningParent))
    {
        if (const auto* colour = XMLUtils::GetAttribute("darkening-color", &node, style))
            darkeningColour = CvColour::GetColourFromAttribute(colour, shared).getARGB();
    }
    const std::vector<std::string> references =
        DeclarativeUI::GetStringListAttribute(shared, "rf-container-ref", &node, style, ";");
    if (!references.empty())
    {
        configuredPosition.containerRefs = references;
        ReadRefPositionAttributes(configuredPosition, &node, style, name, shared);
    }
    overlayDisabled = XMLUtils::GetBoolAttribute("disable-transparent-overlay", &node, style, overlayDisabled,
                                                 shared.numericConstants);
}

bool CvTopLevelComponent::RegisterSignalImpl(const std::string& name)
{
    if (name == "OpenFinished")
    {
        openFinished = std::make_unique<boost::signals2::signal<void()>>();
        RegisterSignal(name, DeclarativeUI::e_void_void, openFinished.get());
        return true;
    }
    return OpenGLRenderedSmartComponent::RegisterSignalImpl(name);
}

bool CvTopLevelComponent::RegisterSlotImpl(const std::string& name)
{
    if (name == "SetReferencePosition")
    {
        RegisterSlot<void(const std::string&)>(name, DeclarativeUI::e_void_string,
                                               [this](const std::string& reference)
                                               { SetReferencePosition(reference); });
        return true;
    }
    return OpenGLRenderedSmartComponent::RegisterSlotImpl(name);
}

void CvTopLevelComponent::UpdateAfterChildrenLoading()
{
    parentPanel = dynamic_cast<SmartComponent*>(getParentComponent());
    if (parentPanel == nullptr)
        throw CException("The parent component of toplevel " + GetTitle() + " should be a smartcomponent",
                         SL_SOURCE_FILE, __LINE__);
    parentPanel->AddListener(this);
    if (overlayDisabled)
        return;
    parentPanel->addChildComponent(overlay.get(), -1);
    if (DeclarativeUI::CorvaneContext* context = parentPanel->GetCorvaneContext())
    {
        overlay->SetContext(context);
        overlay->TriggerOpenGLRepaint();
    }
}

void CvTopLevelComponent::ResetLivePosition()
{
    position = configuredPosition;
}

void CvTopLevelComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    for (const std::string& name : configuredPosition.containerRefs)
    {
        SmartComponent* root = this;
        for (auto* c = dynamic_cast<SmartComponent*>(getParentComponent()); c != nullptr;
             c = dynamic_cast<SmartComponent*>(c->getParentComponent()))
            root = c;
        SmartComponent* reference = root->FindChild(name, true);
        if (reference == nullptr)
            reference = DeclarativeUI::GetRequiredComponent(shared, name, GetTitle(), "rf-container-ref");
        configuredPosition.references[name] = reference;
        configuredPosition.referenceName = name;
    }
    ResetLivePosition();
    if (!position.references.empty() && position.changeCompPos)
    {
        // Checked now: a reference position that does not fit fails the build.
        DeclarativeUI::ReferencePosition checked = position;
        InitRefPosition(checked, *this);
    }
}

bool CvTopLevelComponent::MoveToReference()
{
    juce::Component* parent = getParentComponent();
    if (parent == nullptr || position.references.count(position.referenceName) == 0)
        return false;
    // The live record keeps the layout's values; the fractions are worked out on a copy each time.
    DeclarativeUI::ReferencePosition placed = position;
    InitRefPosition(placed, *this);
    if (placed.changeCompPos)
        setTopLeftPosition(static_cast<int>(static_cast<float>(parent->getWidth()) * placed.x),
                           static_cast<int>(static_cast<float>(parent->getHeight()) * placed.y));
    return true;
}

void CvTopLevelComponent::UpdatePosition()
{
    juce::Component* parent = getParentComponent();
    if (parent == nullptr)
        return;
    if (!position.references.empty())
    {
        try
        {
            MoveToReference();
        }
        catch (const std::exception& error)
        {
            WriteLog("[CvTopLevelComponent]", ELogLevel::Error, "Can not place ", GetTitle(), ": ",
                     error.what());
        }
        return;
    }
    if (HasOption(kCenterOnOpening) && parentPanel != nullptr)
    {
        setTopLeftPosition(parent->getWidth() / 2 - getWidth() / 2,
                           parent->getHeight() / 2 - getHeight() / 2);
        overlay->setSize(parent->getWidth(), parent->getHeight());
    }
}

void CvTopLevelComponent::SetFocusReturn(SmartComponent* component)
{
    if (focusReturn != nullptr && focusReturn != parentPanel)
        focusReturn->RemoveListener(this);
    focusReturn = component;
    if (focusReturn != nullptr)
        focusReturn->AddListener(this);
}

void CvTopLevelComponent::OpenComponent()
{
    if (parentPanel == nullptr)
        return;
    if (auto* focused = dynamic_cast<SmartComponent*>(juce::Component::getCurrentlyFocusedComponent()))
        SetFocusReturn(focused);
    overlay->setSize(parentPanel->getWidth(), parentPanel->getHeight());
    overlay->openGLOverlayColour = HasOption(kDarkeningParent) ? darkeningColour : kTransparent;
    if (!overlayDisabled)
        overlay->SmartComponent::Show();
    SmartComponent::Show();
    UpdatePosition();
    if (!overlayDisabled)
        overlay->toFront(false);
    setAlwaysOnTop(true);
    toFront(false);
    if (isShowing())
        grabKeyboardFocus();
    if (openFinished)
        (*openFinished)();
}

void CvTopLevelComponent::CloseComponent()
{
    overlay->SmartComponent::Hide();
    setAlwaysOnTop(false);
    if (focusReturn != nullptr)
    {
        SmartComponent* target = focusReturn;
        SetFocusReturn(nullptr);
        if (target->isShowing())
            target->grabKeyboardFocus();
    }
    else if (accessibilityLayer != nullptr)
    {
        // The component that had the focus is gone: the panel's own focus order decides.
        if (SmartComponent* first = accessibilityLayer->GetFirstOrLastComponent(true))
            first->grabKeyboardFocus();
    }
    SmartComponent::Hide();
    ResetLivePosition();
}

bool CvTopLevelComponent::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() && !mods.isCtrlDown() &&
        !mods.isAltDown() && !mods.isCommandDown() && HasOption(kCloseOnEscape))
    {
        CloseComponent();
        return true;
    }
    const bool handled = OpenGLRenderedSmartComponent::keyPressed(key);
    return handled || HasOption(kCaptureAllKeys);
}

bool CvTopLevelComponent::HandleOverlayClick(SmartComponent* component)
{
    if (component != overlay.get())
        return false;
    WriteLog("gui", ELogLevel::Info, "Click on transparent panel ", overlay->GetTitle());
    if (HasOption(kCloseOnClick))
        CloseComponent();
    return true;
}

void CvTopLevelComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    HandleOverlayClick(component);
}

void CvTopLevelComponent::onSmartComponentResized(SmartComponent* component)
{
    if (component == parentPanel)
        UpdatePosition();
}

void CvTopLevelComponent::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == parentPanel)
        parentPanel = nullptr;
    if (component == focusReturn)
        focusReturn = nullptr;
}

void CvTopLevelComponent::ApplyChildLayout()
{
    OpenGLRenderedSmartComponent::ApplyChildLayout();
    if (isShowing())
        OpenComponent();
    else
        UpdatePosition();
}

void CvTopLevelComponent::SetReferencePosition(const std::string& componentName)
{
    if (position.references.count(componentName) == 0)
    {
        WriteLog("[CvTopLevelComponent]", ELogLevel::Error,
                 "Can not set the reference position: no reference component ", componentName);
        return;
    }
    position.referenceName = componentName;
    try
    {
        MoveToReference();
    }
    catch (const std::exception& error)
    {
        WriteLog("[CvTopLevelComponent]", ELogLevel::Error,
                 "Can not set the reference position: ", error.what());
    }
}

} // namespace Corvane::JuceCorvaneLib
