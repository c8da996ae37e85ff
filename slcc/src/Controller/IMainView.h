#pragma once

#include <string>
#include <vector>

namespace Corvane::SonicLoom
{

// What the device controller asks of the control center's main view. The view owns the UI builder,
// so the builder's GUI sizes and the skins are reached through it. Called on the GUI thread.
class IMainView
{
public:
    virtual ~IMainView() = default;

    // The UI builder's GUI size names, in its order, and the current one.
    virtual std::vector<std::string> GetGuiSizeNames() const = 0;
    virtual std::string GetCurrentGuiSizeName() const = 0;
    // Makes the named size current and applies it; an unknown name is ignored.
    virtual void SelectGuiSize(const std::string& name) = 0;
    // Switches to the skin of that name when the view has one; otherwise nothing.
    virtual void SwitchSkin(const std::string& name) = 0;
};

} // namespace Corvane::SonicLoom
