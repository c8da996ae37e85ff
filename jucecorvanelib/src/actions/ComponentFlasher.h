#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"
#include "jucecorvanelib/src/actions/ComponentFlasherAttributes.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ActionRequest;
}

// Draws the eye to components by tinting one colour attribute of each towards a flash colour and
// back: a fade-in, a hold at full strength and a fade-out, stepped by a timer. A colour that
// another writer changes meanwhile is left alone.
class ComponentFlasher : public DeclarativeUI::ISmartComponentListener,
                         public DeclarativeUI::Slots,
                         public juce::Timer,
                         public ComponentFlasherAttributes
{
public:
    using SmartComponent = DeclarativeUI::SmartComponent;

    // Given to AddComponent: take the flasher's own colour and strength.
    static constexpr std::uint32_t kNoColour = 0xFFFFFFu;

    struct FlashEntry
    {
        std::string attribute;
        std::uint32_t flashColour = 0;
        float flashAlpha = 1.0f;
        std::uint32_t saved = 0;
        std::uint32_t current = 0;
        bool active = false;
    };

    ComponentFlasher(const std::string& name, const ComponentFlasherAttributes& attributes);
    ~ComponentFlasher() override;

    // The "component-flasher" element; throws CException for a wrong element.
    static std::unique_ptr<ComponentFlasher> Create(const DeclarativeUI::ActionRequest& request);
    // Step counts from milliseconds at a rate (ticks per second), in unsigned 32-bit arithmetic.
    static ComponentFlasherAttributes StepsFor(int refreshRate, unsigned int fadeInMs, unsigned int holdMs,
                                               unsigned int fadeOutMs);

    // Registers a component's colour attribute; kNoColour takes the flasher's colour, any other
    // colour carries its strength in its alpha byte.
    void AddComponent(SmartComponent* component, const std::string& attribute, std::uint32_t colour);
    void StartFlash();
    void FlashComponent(SmartComponent* component);
    void FinishFlash();
    void ApplyColour(const std::string& attribute, SmartComponent* component, std::uint32_t colour);

    void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentDeleted(SmartComponent* component) override;
    void timerCallback() override;

    const std::map<SmartComponent*, FlashEntry>& GetEntries() const { return entries; }

private:
    static std::uint32_t ReadColour(const SmartComponent& component, const std::string& attribute);
    float Proportion(const FlashEntry& entry) const;
    std::uint32_t Tinted(const FlashEntry& entry) const;
    // Writes back what every active entry saved; they take part again only when flashed again.
    void RestoreActive();
    // The phase and step a flash starts with.
    void StartPhase();
    void Flash(SmartComponent* component, FlashEntry& entry, bool reread);

    std::map<SmartComponent*, FlashEntry> entries;
};

} // namespace Corvane::JuceCorvaneLib
