#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/IRegisterSignalSlotListener.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentAH.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/src/graphics/DrawableImage.h"
#include "jucecorvanelib/src/graphics/DrawableLine.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

SmartComponent::SmartComponent(const std::string& name)
    : juce::Component(juce::String(name)), CvDrawable(name)
{
    CvDrawable::SetRepaintHandler(this);
    // Whatever a state skin does not set, it takes from the skin.
    hoverDrawable.SetParent(static_cast<CvDrawable*>(this));
    disabledDrawable.SetParent(static_cast<CvDrawable*>(this));
}

SmartComponent::~SmartComponent()
{
    // A binding that outlives its component must not reach back into it.
    if (IRegisterSignalSlotListener* listener = registrationListener)
    {
        registrationListener = nullptr;
        listener->onSmartComponentDestroyed(this);
    }
    NotifyListenersOfDeletion(this);
    if (ownLookAndFeel)
        setLookAndFeel(nullptr);
    DeleteAllSmartChildren();
    extraDrawables.clear();
    effects.reset();
    customStates.clear();
}

// ---- Children ----

SmartComponent* SmartComponent::AddSmartChild(std::unique_ptr<SmartComponent> child)
{
    if (!child)
        return nullptr;
    SmartComponent* raw = child.get();
    ChildEntry entry;
    entry.name = raw->GetTitle();
    const juce::Rectangle<int> b = raw->getBounds();
    // A parent without a size yet gives no proportions; the place is recorded again later.
    if (getWidth() > 0 && getHeight() > 0)
    {
        entry.relX = b.getX() / static_cast<double>(getWidth());
        entry.relY = b.getY() / static_cast<double>(getHeight());
        entry.relW = b.getWidth() / static_cast<double>(getWidth());
        entry.relH = b.getHeight() / static_cast<double>(getHeight());
    }
    entry.unscaledX = b.getX();
    entry.unscaledY = b.getY();
    entry.unscaledW = b.getWidth();
    entry.unscaledH = b.getHeight();
    entry.child = std::move(child);
    lastChildName = entry.name;
    lastChild = raw;
    smartChildren.push_back(std::move(entry));
    return raw;
}

std::unique_ptr<SmartComponent> SmartComponent::ReleaseSmartChild(const std::string& name)
{
    const auto it = std::find_if(smartChildren.begin(), smartChildren.end(),
                                 [&name](const ChildEntry& e) { return e.name == name; });
    if (it == smartChildren.end())
        return nullptr;
    std::unique_ptr<SmartComponent> child = std::move(it->child);
    smartChildren.erase(it);
    if (lastChild == child.get())
        lastChild = nullptr;
    return child;
}

std::unique_ptr<SmartComponent> SmartComponent::ReleaseSmartChild(SmartComponent* child)
{
    const auto it = std::find_if(smartChildren.begin(), smartChildren.end(),
                                 [child](const ChildEntry& e) { return e.child.get() == child; });
    if (child == nullptr || it == smartChildren.end())
        return nullptr;
    std::unique_ptr<SmartComponent> released = std::move(it->child);
    smartChildren.erase(it);
    if (lastChild == released.get())
        lastChild = nullptr;
    return released;
}

void SmartComponent::DeleteSmartChild(SmartComponent* child)
{
    ReleaseSmartChild(child).reset();
}

void SmartComponent::DeleteAllSmartChildren()
{
    while (!smartChildren.empty())
    {
        // Taken out first: a child's destructor must not find itself in the list.
        std::unique_ptr<SmartComponent> last = std::move(smartChildren.back().child);
        smartChildren.pop_back();
        if (lastChild == last.get())
            lastChild = nullptr;
        last.reset();
    }
}

SmartComponent* SmartComponent::FindChild(const std::string& name, bool recursive, int depth) const
{
    for (const ChildEntry& entry : smartChildren)
    {
        if (entry.name == name)
            return entry.child.get();
    }
    if (recursive)
    {
        for (const ChildEntry& entry : smartChildren)
        {
            if (SmartComponent* found = entry.child->FindChild(name, true, depth + 1))
                return found;
        }
    }
    if (depth == 0)
        WriteLog("gui", ELogLevel::Info, "Child ", name, " not found for component ", GetTitle(),
                 " - recursive search : ", recursive ? 1 : 0);
    return nullptr;
}

SmartComponent* SmartComponent::GetRequiredChild(const std::string& name, bool recursive,
                                                 const std::string& message) const
{
    SmartComponent* child = FindChild(name, recursive);
    if (child == nullptr)
        throw CException(message.empty() ? "[SmartComponent] Mandatory child " + name + " not found"
                                         : message,
                         "GetRequiredChild", __LINE__);
    return child;
}

std::unique_ptr<SmartComponent> SmartComponent::TakeChildOutOfTree(const std::string& name, bool recursive)
{
    std::unique_ptr<SmartComponent> child = ReleaseSmartChild(name);
    if (child)
    {
        removeChildComponent(child.get());
        return child;
    }
    if (recursive)
    {
        for (ChildEntry& entry : smartChildren)
        {
            if (auto found = entry.child->TakeChildOutOfTree(name, true))
                return found;
        }
    }
    WriteLog("gui", ELogLevel::Info, "Child ", name, " not found for component ", GetTitle(),
             " - recursive search : ", recursive ? 1 : 0);
    return nullptr;
}

SmartComponent* SmartComponent::FindSmartParent() const
{
    return findParentComponentOfClass<SmartComponent>();
}

SmartComponent::ChildEntry* SmartComponent::FindEntry(const SmartComponent* child)
{
    for (ChildEntry& entry : smartChildren)
    {
        if (entry.child.get() == child)
            return &entry;
    }
    return nullptr;
}

// ---- Visibility ----

void SmartComponent::setVisible(bool shouldBeVisible)
{
    const bool wasVisible = isVisible();
    wantedVisible = shouldBeVisible;
    bool allowed = true;
    ForEachListener(
        [this, shouldBeVisible, &allowed](ISmartComponentListener& listener)
        { allowed = listener.onSmartComponentVisibilityRequested(this, shouldBeVisible) && allowed; });
    if (allowed)
    {
        juce::Component::setVisible(shouldBeVisible);
        UpdateShowingState(isShowing());
        for (ChildEntry& entry : smartChildren)
            entry.child->visibilityChanged();
    }
    Emit(SmartComponentSignals::VisibilityChanged, shouldBeVisible ? 1 : 0);
    if (shouldBeVisible)
    {
        Emit(SmartComponentSignals::IsVisible);
        if (!wasVisible)
            Emit(SmartComponentSignals::SwitchToVisible);
    }
    else
    {
        Emit(SmartComponentSignals::IsNotVisible);
        if (wasVisible)
            Emit(SmartComponentSignals::SwitchToNotVisible);
    }
}

void SmartComponent::UpdateShowingState(bool showing)
{
    ForEachListener([this, showing](ISmartComponentListener& listener)
                    { listener.onSmartComponentShowingChanged(this, showing); });
    for (ChildEntry& entry : smartChildren)
    {
        if (entry.child->isVisible())
            entry.child->UpdateShowingState(showing);
    }
    Emit(SmartComponentSignals::IsShown, showing ? 1 : 0);
}

void SmartComponent::Show()
{
    setVisible(true);
}

void SmartComponent::Hide()
{
    setVisible(false);
}

void SmartComponent::SetVisibleFromValue(int value)
{
    if (value > 0)
        Show();
    else
        Hide();
}

void SmartComponent::SetHiddenFromValue(int value)
{
    if (value > 0)
        Hide();
    else
        Show();
}

void SmartComponent::SetAlphaRecursive(bool recursive, float alpha)
{
    const float scaled = std::isnan(alpha) ? 0.0f : alpha * 255.0f;
    const int opacity = static_cast<int>(std::clamp(std::round(scaled), 0.0f, 255.0f));
    const float newAlpha = static_cast<float>(opacity) / 255.0f;
    if (juce::roundToInt(getAlpha() * 255.0f) != opacity)
        setAlpha(newAlpha); // calls alphaChanged
    if (recursive)
    {
        for (ChildEntry& entry : smartChildren)
            entry.child->SetAlphaRecursive(true, alpha);
    }
}

void SmartComponent::setEnabled(bool shouldBeEnabled)
{
    itselfEnabled = shouldBeEnabled;
    juce::Component::setEnabled(shouldBeEnabled);
}

void SmartComponent::enablementChanged()
{
    Emit(SmartComponentSignals::EnablementChanged, isEnabled() ? 1 : 0);
    RepaintPaintingBounds();
}

// ---- Accessibility ----

std::unique_ptr<juce::AccessibilityHandler> SmartComponent::createAccessibilityHandler()
{
    return std::make_unique<SmartComponentAH>(*this);
}

void SmartComponent::SetAccessibilityTexts(const std::string& title, const std::string& description,
                                           const std::string& help, bool notify)
{
    setTitle(juce::String(title));
    setDescription(juce::String(description));
    setHelpText(juce::String(help));
    if (notify)
    {
        if (auto* handler = getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::titleChanged);
    }
}

// ---- Images ----

bool SmartComponent::SetImagePath(std::string_view imageName, const std::string& image, bool report)
{
    if (image.empty())
        return false;
    if (image == "NO_IMAGE")
    {
        imagePaths[std::string(imageName)] = image;
        return true;
    }
    std::string resolved;
    if (!CSingleton<CorvaneImageManager>::getInstance()->FindImageFile(image, resolved, false, report))
        return false;
    imagePaths[std::string(imageName)] = resolved;
    return true;
}

bool SmartComponent::SetImagePathIfFound(const std::string& imageName, const std::string& path)
{
    if (path.empty())
        return false;
    CorvaneImageManager* manager = CSingleton<CorvaneImageManager>::getInstance();
    std::string resolved;
    if (!manager->FindImageFile(path, resolved, true, false))
        return false;
    manager->ReloadImage(resolved);
    imagePaths[imageName] = resolved;
    return true;
}

std::string SmartComponent::GetImagePath(std::string_view imageName) const
{
    const auto it = imagePaths.find(absl::string_view(imageName.data(), imageName.size()));
    return it == imagePaths.end() ? std::string() : it->second;
}

std::string SmartComponent::GetBackgroundImagePath() const
{
    return GetImagePath("bg-image");
}

juce::Image SmartComponent::GetImage(const std::string& imageName) const
{
    const std::string path = GetImagePath(imageName);
    if (path.empty() || path == "NO_IMAGE")
        return {};
    return CSingleton<CorvaneImageManager>::getInstance()->GetImage(path);
}

bool SmartComponent::GetImageDimensions(const std::string& imageName, int& width, int& height) const
{
    const std::string path = GetImagePath(imageName);
    if (path.empty() || path == "NO_IMAGE")
        return false;
    return CSingleton<CorvaneImageManager>::getInstance()->GetImageSize(path, width, height);
}

bool SmartComponent::GetImageSize(const std::string& imageName, int key, int& width, int& height) const
{
    const std::string path = GetImagePath(imageName);
    if (path.empty() || path == "NO_IMAGE")
        return false;
    return CSingleton<CorvaneImageManager>::getInstance()->GetStripImageSize(path, key, width, height);
}

juce::Image SmartComponent::GetImageStrip(const std::string& imageName, int key) const
{
    const std::string path = GetImagePath(imageName);
    if (path.empty() || path == "NO_IMAGE")
        return {};
    return CSingleton<CorvaneImageManager>::getInstance()->GetImageFromStrip(path, key);
}

// ---- Custom states and drawables ----

CustomState& SmartComponent::AddCustomState(const std::string& name)
{
    auto it = customStates.find(name);
    if (it == customStates.end())
        it = customStates
                 .emplace(std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(name, static_cast<CvDrawable&>(*this)))
                 .first;
    return it->second;
}

CustomState* SmartComponent::FindCustomState(const std::string& name)
{
    const auto it = customStates.find(name);
    return it == customStates.end() ? nullptr : &it->second;
}

void SmartComponent::SetCurrentCustomState(const std::string& name)
{
    if (currentCustomState == name)
        return;
    currentCustomState = name;
    RepaintPaintingBounds();
}

void SmartComponent::AddExtraDrawable(std::unique_ptr<IDrawable> drawable)
{
    if (!drawable)
        return;
    drawable->SetContext(GetContext());
    drawable->SetRepaintHandler(this);
    extraDrawables.push_back(std::move(drawable));
}

CorvaneContext* SmartComponent::GetCorvaneContext() const
{
    for (const IDrawable* d = this; d != nullptr; d = d->GetParent())
    {
        if (d->GetContext() != nullptr)
            return d->GetContext();
    }
    return nullptr;
}

std::unique_ptr<IDrawable> CopyDrawable(const IDrawable* drawable)
{
    if (drawable == nullptr)
        return nullptr;
    // The image drawable first: it is a skin as well.
    if (const auto* image = dynamic_cast<const DrawableImage*>(drawable))
        return std::make_unique<DrawableImage>(*image);
    if (const auto* skin = dynamic_cast<const CvDrawable*>(drawable))
        return std::make_unique<CvDrawable>(*skin);
    if (const auto* line = dynamic_cast<const DrawableLine*>(drawable))
        return std::make_unique<DrawableLine>(*line);
    throw CException("Can't copy drawable " + drawable->GetTitle() + ": Unknown drawable type.",
                     "CopyDrawable", __LINE__);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
