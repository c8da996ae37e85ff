#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/ReferencePositionHandler.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The option bits of a top-level panel.
enum CvTopLevelComponentOption : std::uint8_t
{
    kCloseOnClick = 1,
    kCloseOnEscape = 2,
    kDarkeningParent = 8,
    kCenterOnOpening = 16,
    kCaptureAllKeys = 32,
};

// The base of every panel that opens above the rest of a layout (popups, dialogs, the about panel,
// titled windows). Opening puts an overlay over the whole parent, transparent or darkened, that
// catches clicks beside the panel; the panel sits at its reference position or in the centre,
// stays in front, takes the keyboard focus and gives it back when it closes.
class CvTopLevelComponent : public OpenGLRenderedSmartComponent,
                            public DeclarativeUI::ISmartComponentListener,
                            public DeclarativeUI::ReferencePositionHandler
{
public:
    static constexpr juce::uint32 kDefaultDarkening = 0x80000000u;
    static constexpr juce::uint32 kTransparent = 0x00FFFFFFu;

    CvTopLevelComponent(const std::string& name, std::uint8_t options);
    ~CvTopLevelComponent() override;

    // The "toplevel" element: a panel centred on opening, with the element's attributes.
    static std::unique_ptr<CvTopLevelComponent> Create(const DeclarativeUI::ComponentRequest& request);
    // The panel attributes of an element, then its style.
    virtual void SetAttributes(const xml_tools::Node& node, const std::string& name,
                               DeclarativeUI::SShared& shared);

    virtual void OpenComponent();
    virtual void CloseComponent();
    // The generic open and close slots of every smart component reach the panel's own.
    void Show() override { OpenComponent(); }
    void Hide() override { CloseComponent(); }

    bool keyPressed(const juce::KeyPress& key) override;
    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void ApplyChildLayout() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    void UpdatePosition();
    // The slot "SetReferencePosition": a listed reference component by name; a position that does
    // not fit is logged and leaves the panel where it is.
    void SetReferencePosition(const std::string& componentName);

    bool HasOption(std::uint8_t option) const { return (options & option) != 0; }
    void SetOption(std::uint8_t option, bool on);
    DeclarativeUI::SmartComponent& GetOverlay();
    DeclarativeUI::SmartComponent* GetParentPanel() const { return parentPanel; }
    DeclarativeUI::SmartComponent* GetFocusReturn() const { return focusReturn; }
    const DeclarativeUI::ReferencePosition& GetConfiguredPosition() const { return configuredPosition; }

    juce::uint32 darkeningColour = kDefaultDarkening;
    bool overlayDisabled = false;

protected:
    // Handles a click on the overlay: logged, then a close when close-on-click is set.
    bool HandleOverlayClick(DeclarativeUI::SmartComponent* component);

private:
    class Overlay;

    void ResetLivePosition();
    // Places the panel from the live record; throws when the position does not fit the parent.
    bool MoveToReference();
    void SetFocusReturn(DeclarativeUI::SmartComponent* component);

    std::unique_ptr<Overlay> overlay;
    DeclarativeUI::SmartComponent* parentPanel = nullptr;
    DeclarativeUI::SmartComponent* focusReturn = nullptr;
    std::uint8_t options = 0;
    DeclarativeUI::ReferencePosition configuredPosition;
    std::unique_ptr<boost::signals2::signal<void()>> openFinished;
};

} // namespace Corvane::JuceCorvaneLib
