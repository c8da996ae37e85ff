#include "slcc/src/gui/SonicloomViewComp.h"

#include <climits>

namespace Corvane::SonicLoom
{

SonicloomViewComp::SonicloomViewComp(const std::string& name) : ViewComp(name) {}

SonicloomViewComp::~SonicloomViewComp() = default;

int SonicloomViewComp::GetMaximumHeight() const
{
    return INT_MAX;
}

} // namespace Corvane::SonicLoom
