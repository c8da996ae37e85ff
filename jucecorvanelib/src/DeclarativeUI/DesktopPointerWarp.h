#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IPointerWarp.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The pointer warp of the desktop, through JUCE. X11 keeps the pointer attached to the mouse
// while it is moved, so attaching and detaching do nothing.
class DesktopPointerWarp : public IPointerWarp
{
public:
    void Warp(float x, float y) override;
    void Associate(bool attached) override;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
