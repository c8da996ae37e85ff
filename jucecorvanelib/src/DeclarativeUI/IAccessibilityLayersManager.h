#pragma once

#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IAccessibilityLayer;
class SmartComponent;

// The keyboard-navigation layers of a view as a smart component's key handling sees them: the root
// layer and the table of key shortcuts that move the focus straight to a component.
class IAccessibilityLayersManager
{
public:
    // Modifier flags of a shortcut.
    static constexpr int kShift = 1;
    static constexpr int kCtrl = 2;
    static constexpr int kAlt = 4;

    virtual ~IAccessibilityLayersManager() = default;

    // "Ctrl+", "Shift+", "Alt+" as the flags say, then the key's character in lower case; empty
    // for a key code of 0 or less.
    virtual std::string ShortcutToString(int modifierFlags, int keyCode) const = 0;
    // The component registered under a shortcut text; null when none.
    virtual SmartComponent* FindShortcutComponent(const std::string& shortcut) const = 0;
    virtual IAccessibilityLayer* GetRootLayer() const = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
