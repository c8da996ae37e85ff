#pragma once

#include "jucecorvanelib/src/DeclarativeUI/CustomState.h"
#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentListeners.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentSignals.h"
#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"

#include <absl/container/flat_hash_map.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
class BaseLookAndFeel;
class ComponentFXStack;
} // namespace Corvane::JuceCorvaneLib

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class CorvaneContext;
class IAccessibilityLayer;
class IRegisterSignalSlotListener;
class SShared;

// The base of every declarative widget: a JUCE component that is also its own skin, owns its
// smart children, tells its listeners, paints its state skins, images, effects and overlays, lays
// out its children from their recorded places and serves its generic signals, slots and
// attributes by name.
//
// Stock JUCE lacks the component hooks the design assumes; they are emulated here:
// - Painting bounds: JUCE culls and clips a child by its bounds, so what a smart child paints
//   beyond them (its shadows, glows) is painted by its smart parent, at the end of the parent's
//   own paint: the overflow lies above the parent's content but below every sibling and every
//   child. A child's repaint of its painting bounds goes through its parent.
// - Children clip paths: JUCE cannot clip children to a path, so each component applies the clip
//   paths of its smart ancestors itself, at the start of paint and paintOverChildren.
// - UpdateBeforePaint, IsInBufferedImage and ShouldPaintInSoftware are plain virtuals here; the
//   base view calls UpdateBeforePaint before painting; nothing in JUCE calls the other two.
// - JUCE has no getter for its repaint-on-mouse-activity flag: the component keeps a copy, set
//   through SetRepaintsOnMouseActivity.
class SmartComponent : public juce::Component,
                       public CvDrawable,
                       public IDrawable::RepaintHandler,
                       public Slots,
                       public Signals,
                       public SmartComponentListeners,
                       public IComponentFXOwner
{
public:
    // One owned smart child and its place: relative to this component's size, and at scale 1.
    struct ChildEntry
    {
        std::string name;
        std::unique_ptr<SmartComponent> child;
        double relX = 0, relY = 0, relW = 0, relH = 0;
        double unscaledX = 0, unscaledY = 0, unscaledW = 0, unscaledH = 0;
    };

    // How a parent places this component on its layouts.
    enum ResizeMode : int
    {
        NotResized = 0,
        Proportional = 1,
        ByScale = 2,
        ByDesktopScale = 3,
    };

    static constexpr juce::uint32 kNoColour = 0x00FFFFFFu;
    static constexpr int kNoPopupPosition = INT_MAX;

    explicit SmartComponent(const std::string& name);
    ~SmartComponent() override;

    // ---- JUCE overrides ----
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void setVisible(bool shouldBeVisible) override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    void resized() override;
    void moved() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // ---- Component-base hooks ----
    virtual bool IsInBufferedImage() const;
    // The area painted, in the parent's coordinates.
    virtual juce::Rectangle<int> GetPaintingBounds() const;
    virtual bool ShouldPaintInSoftware() const { return true; }
    virtual std::optional<juce::Path> GetChildrenClipPath() const;
    // Renders the frozen image when it is due, else walks the visible children.
    virtual void UpdateBeforePaint();

    // ---- On-demand signals and slots ----
    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;

    // ---- Own virtual operations ----
    virtual void RenderOpenGL(juce::Point<int> origin);
    // A rectangle in the parent's coordinates that replaces the painting bounds when not empty.
    virtual juce::Rectangle<int> GetCustomPaintingBounds() const { return {}; }
    virtual void UpdateAfterChildrenLoading() {}
    virtual void InitAfterAllGUILoaded(SShared&) {}
    virtual void InitAsynchronouslyAtTheEnd() {}
    // Reads the widget's own attributes, after the generic ones.
    virtual void SetWidgetAttributes(const xml_tools::Node*, const xml_tools::Node*, SShared&) {}
    virtual void PaintContent(juce::Graphics& g);
    virtual void PaintDisabledOverlay(juce::Graphics& g);
    virtual void PaintDebugOverlay(juce::Graphics& g);
    virtual void BeforePaintContent() {}
    virtual void RenderOpenGLWithinParentContext() {}
    virtual void OnOpenGLContextCreated();
    virtual void OnOpenGLContextClosing();
    virtual bool IsRenderedWithinParentContext() const { return renderedWithinParentContext; }
    virtual void InitOpenGLRendering();
    virtual void UpdateContextUsage();
    void SetContext(Context* context) override;
    virtual void UpdateDrawableBounds();
    virtual void ApplyChildLayout();
    virtual void RefreshLayout();
    virtual void SetSize(int width, int height);
    virtual void SetHeight(int height);
    virtual void SetWidth(int width);
    virtual int GetMaximumHeight() const;
    virtual float GetScale() const;
    virtual juce::Rectangle<int> GetScaledBounds() const;
    virtual void TutorialHook() {}
    virtual void Show();
    virtual void Hide();
    virtual void SetVisibleFromValue(int value);
    virtual void SetHiddenFromValue(int value);
    virtual CvDrawable& GetCurrentDrawable();
    virtual const CvDrawable& GetCurrentDrawable() const;
    virtual std::string GetBackgroundImageName() const;
    void RepaintDrawable(IDrawable& changed) override;
    DrawableShape GetShape() const override;
    DrawableShape GetInnerShape() const override;
    virtual void SetURL(const std::string& url);
    void SetText(const std::string& text) override;
    virtual bool ShouldSaveBounds() const { return shouldSaveBounds; }
    virtual void SetShouldSaveBounds(bool value) { shouldSaveBounds = value; }
    virtual void UpdateShowingState(bool showing);
    virtual void SetAlphaRecursive(bool recursive, float alpha);
    virtual void SetReturnSimulatesClick(bool value) { returnSimulatesClick = value; }
    virtual void SetOverrideImage(const juce::Image& image);
    virtual bool IsHovered() const;
    virtual SmartComponent* AddSmartChild(std::unique_ptr<SmartComponent> child);
    virtual std::unique_ptr<SmartComponent> ReleaseSmartChild(const std::string& name);
    virtual std::unique_ptr<SmartComponent> ReleaseSmartChild(SmartComponent* child);
    virtual void DeleteSmartChild(SmartComponent* child);
    virtual void DeleteAllSmartChildren();
    virtual bool HasChildRenderedWithinParentContext() const;
    virtual void SetSizeFromImage(const std::string& imageName);
    virtual std::array<int, 2> GetPopupPosition() const { return popupPosition; }
    virtual void SetAccessibilityTexts(const std::string& title, const std::string& description,
                                       const std::string& help, bool notify);
    const AttributesMap& GetAttributesMap() const override;
    virtual bool SetImagePath(std::string_view imageName, const std::string& image, bool report);

    // ---- Reading from a layout ----
    // Reads the generic attributes of the component's layout element (a xml_tools::Node), places
    // the component in its parent and applies what they set; throws CException at the first
    // error, keeping what the steps before it applied.
    static void GetSmartComponentAttribute(const void* node, SmartComponent& component, SShared& shared);

    // ---- Children ----
    // The first child of that name, searched depth first through the subtrees when recursive.
    SmartComponent* FindChild(const std::string& name, bool recursive, int depth = 0) const;
    // As FindChild; throws CException when missing.
    SmartComponent* GetRequiredChild(const std::string& name, bool recursive,
                                     const std::string& message = "") const;
    // Takes the first child of that name out of the smart and the JUCE children.
    std::unique_ptr<SmartComponent> TakeChildOutOfTree(const std::string& name, bool recursive);
    const std::vector<ChildEntry>& GetSmartChildren() const { return smartChildren; }
    const std::string& GetLastChildName() const { return lastChildName; }
    // The child added last while it is still a child; null otherwise.
    SmartComponent* GetLastSmartChild() const { return lastChild; }
    // Records this component's current bounds in its smart parent's entry for it.
    void StoreRelativeBoundsInParent();
    // The entry of that owned child; null when it is not one.
    ChildEntry* FindEntry(const SmartComponent* child);

    // ---- Images ----
    bool SetImagePathIfFound(const std::string& imageName, const std::string& path);
    // The stored path of an image attribute; empty when none.
    std::string GetImagePath(std::string_view imageName) const;
    juce::Image GetImage(const std::string& imageName) const;
    bool GetImageDimensions(const std::string& imageName, int& width, int& height) const;
    bool GetImageSize(const std::string& imageName, int key, int& width, int& height) const;
    juce::Image GetImageStrip(const std::string& imageName, int key) const;
    std::string GetBackgroundImagePath() const;
    void RemoveImagePath(const std::string& imageName) { imagePaths.erase(imageName); }

    // ---- Input ----
    void LogGuiEvent(const std::string& eventName, const juce::MouseEvent& e) const;
    void SetMouseScreenPosition(const juce::MouseEvent& e, juce::Point<float> position,
                                bool positionIsOnScreen);
    // The process-wide pointer reset before each warp; the first call fixes it, later ones are
    // ignored. Answers whether this call fixed it.
    static bool FixPointerResetFlag(bool reset);
    // The next component that Tab (forward) or Shift+Tab gives the focus to; null when none.
    static SmartComponent* FindNextTabTarget(SmartComponent* from, bool forward);
    const std::string& GetURL() const { return url; }

    // ---- Layout ----
    std::string GetBoundsDebugText(int mouseX, int mouseY) const;
    void SetRotation(float degrees);
    int GetChildLayoutMode() const { return childLayoutMode; }
    void SetChildLayoutMode(int mode) { childLayoutMode = mode; }

    // ---- Text ----
    void FitSizeToText(const std::string& text, int extraHeight);
    void FitWidthToText();

    // ---- Painting ----
    // Repaints the painting bounds, through the parent where they exceed the bounds.
    void RepaintPaintingBounds();
    // The repaint of a setter made by an attribute map.
    void RepaintAfterAttributeChange() { RepaintPaintingBounds(); }
    juce::Image RenderToImage();
    void TriggerOpenGLRepaint();
    void SetRepaintsOnMouseActivity(bool value);
    bool RepaintsOnMouseActivity() const { return repaintsOnMouseActivity; }

    // ---- Custom states ----
    // The state of that name, created (falling back to the skin) when new.
    CustomState& AddCustomState(const std::string& name);
    CustomState* FindCustomState(const std::string& name);
    const std::map<std::string, CustomState>& GetCustomStates() const { return customStates; }
    void SetCurrentCustomState(const std::string& name);
    const std::string& GetCurrentCustomState() const { return currentCustomState; }

    // ---- Registration listener (the parameter binding) ----
    void SetRegistrationListener(IRegisterSignalSlotListener* listener) { registrationListener = listener; }
    IRegisterSignalSlotListener* GetRegistrationListener() const { return registrationListener; }

    // ---- Effects ----
    DrawableShape GetFXOutline() const override { return GetShape(); }
    DrawableShape GetFXInnerOutline() const override { return GetInnerShape(); }
    float GetFXUIScale() const override { return GetScale(); }
    juce::Component& GetFXComponent() override { return *this; }
    const juce::Component& GetFXComponent() const override { return *this; }
    bool IsFXOwnerHovered() const override { return IsHovered(); }
    std::unique_ptr<ComponentFXStack>& GetFXStack() override { return effects; }

    // The skins of the hover and disabled states.
    CvDrawable& GetHoverDrawable() { return hoverDrawable; }
    CvDrawable& GetDisabledDrawable() { return disabledDrawable; }
    // Drawables of the "graphics" element, painted after the skin's text.
    void AddExtraDrawable(std::unique_ptr<IDrawable> drawable);
    const std::vector<std::unique_ptr<IDrawable>>& GetExtraDrawables() const { return extraDrawables; }
    // The drawable context of this component's skin; null when none.
    CorvaneContext* GetCorvaneContext() const;
    // JUCE keeps the component's own enabled flag private: it is mirrored here. Calls through a
    // juce::Component pointer bypass the mirror.
    void setEnabled(bool shouldBeEnabled);
    bool IsItselfEnabled() const { return itselfEnabled; }
    // True when it reacts to the mouse: enabled, or reacting while disabled.
    bool Reacts() const { return isEnabled() || reactToMouseWhenDisabled; }

    // ---- State, read and set by widgets, the builder and the tools ----
    bool debugHighlight = false;
    int flexAlignSelf = 0;
    int flexOrder = 0;
    int flexGrow = -1;
    int minWidth = 0, maxWidth = -1, minHeight = 0, maxHeight = -1;
    int flexMarginLeft = 0, flexMarginRight = 0, flexMarginTop = 0, flexMarginBottom = 0;
    bool forceScaleResize = true;
    IAccessibilityLayer* accessibilityLayer = nullptr;
    // x, y, w, h as fractions of the size.
    std::array<float, 4> excludedRegion{};
    std::array<double, 4> paintingArea{};
    // The placement read from the layout.
    std::array<int, 4> layoutBounds{};
    // Read on the render thread as well.
    std::atomic<bool> frozenInImage{false};
    std::atomic<bool> bufferedImageDirty{false};
    std::atomic<bool> ancestorFrozen{false};
    juce::uint32 disabledOverlayColour = 0xD4555555u;
    juce::uint32 openGLOverlayColour = kNoColour;
    bool bgNoise = false;
    float bgNoiseAlpha = 1.0f;
    float rotation = 0.0f;
    bool checkBounds = true;
    bool forcedHover = false;
    bool wantedVisible = true;
    bool reactToMouseWhenDisabled = false;
    bool skipAlphaHitTest = false;
    float alphaHitTestThreshold = 64.0f / 255.0f;
    bool bgImageCorners = false;
    float bgImageMarginX = 0.0f, bgImageMarginY = 0.0f;
    bool clipChildren = false;
    bool clipInsideBorders = false;
    bool fitHeightToText = false, fitWidthToText = false;
    int paddingForFitToText = 0;
    std::array<int, 2> popupPosition{kNoPopupPosition, kNoPopupPosition};
    int tooltipOffsetXLeft = 0, tooltipOffsetX = 0, tooltipOffsetY = 0;
    bool tooltipOnLeft = false;
    int tooltipDelayMs = 350;
    juce::Component* tooltipContainer = nullptr;
    bool tooltipDisplayOnlyParamName = false;
    std::string tooltip;
    std::unique_ptr<BaseLookAndFeel> ownLookAndFeel;
    bool returnSimulatesClick = true;
    bool clickOnMouseDown = false;

protected:
    std::string GetListenersOwnerName() const override { return GetTitle(); }
    // Emits a built-in signal when it exists.
    template <typename... Args> void Emit(SmartComponentSignals::Id id, const Args&... args)
    {
        builtInSignals.Emit(id, args...);
    }
    // A synthetic mouse event at (0, 0) on this component, for simulated clicks and Return.
    juce::MouseEvent MakeSyntheticMouseEvent();
    bool RegisterSetAttributeSlot(std::string_view name);
    bool RegisterCustomStateAttributeSlot(std::string_view name);

    juce::Image bufferedImage;
    juce::Image overrideImage;
    CvDrawable hoverDrawable;
    CvDrawable disabledDrawable;
    std::map<std::string, CustomState> customStates;
    std::string currentCustomState;
    std::string url;
    bool renderedWithinParentContext = false;
    bool shouldSaveBounds = true;
    bool repaintsOnMouseActivity = false;
    bool itselfEnabled = true;
    absl::flat_hash_map<std::string, std::string> imagePaths;
    std::vector<std::unique_ptr<IDrawable>> extraDrawables;
    std::unique_ptr<ComponentFXStack> effects;
    IRegisterSignalSlotListener* registrationListener = nullptr;
    int childLayoutMode = Proportional;

private:
    void PaintEffects(juce::Graphics& g, int layer, const juce::Rectangle<int>& localPaintingBounds);
    void PaintChildrenOverflow(juce::Graphics& g);
    void ApplyAncestorClipPaths(juce::Graphics& g) const;
    bool ExcludeRegion(juce::Graphics& g) const;
    SmartComponent* FindSmartParent() const;
    void UpdateEntryInParent(const juce::Rectangle<int>& bounds);
    void RefreshAncestorFrozen();
    void OpenURLOnMouseDown();

    SmartComponentSignals builtInSignals;
    std::vector<ChildEntry> smartChildren;
    std::string lastChildName;
    SmartComponent* lastChild = nullptr;
};

// A deep copy of a drawable by its dynamic type: an image drawable, a skin or a line; null for
// null. Any other type throws CException "Can't copy drawable <title>: Unknown drawable type.".
std::unique_ptr<IDrawable> CopyDrawable(const IDrawable* drawable);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
