#pragma once

#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// Moves the mouse pointer, for widgets that drag without bounds (sliders, knobs, keyboards).
// Positions are on the screen, in physical pixels (logical position times the desktop's global
// scale). Tests replace the process's warp with one that only records.
class IPointerWarp
{
public:
    virtual ~IPointerWarp() = default;

    virtual void Warp(float x, float y) = 0;
    // Detaches the pointer from the mouse's movement (false) or attaches it again (true).
    virtual void Associate(bool attached) = 0;

    // The process's warp: the desktop's unless SetShared replaced it.
    static std::shared_ptr<IPointerWarp> Shared();
    static void SetShared(std::shared_ptr<IPointerWarp> warp);
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
