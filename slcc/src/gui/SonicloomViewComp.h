#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"

#include <string>

namespace Corvane::SonicLoom
{

// The root view of the control center's main view ("View Component"): a root view whose height
// the display never limits.
class SonicloomViewComp : public JuceCorvaneLib::DeclarativeUI::ViewComp
{
public:
    explicit SonicloomViewComp(const std::string& name = "View Component");
    ~SonicloomViewComp() override;

    int GetMaximumHeight() const override;
};

} // namespace Corvane::SonicLoom
