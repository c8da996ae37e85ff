#pragma once

#include "jucecorvanelib/src/graphics/CablePhysics.h"
#include "jucecorvanelib/src/graphics/CableStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// One patch cable of a cable manager: a chain of 40 points pinned at both ends that sags under
// gravity, swings on springs, is slowed by the air and pushed aside by the mouse, and the
// component that draws it. The manager moves the ends and decides when the drawing is rebuilt.
class Cable
{
public:
    Cable(const std::string& name, const CablePhysics& physics, double startX, double startY, double endX,
          double endY);
    ~Cable();
    Cable(const Cable&) = delete;
    Cable& operator=(const Cable&) = delete;

    // Lays the points out evenly on the straight segment between the ends.
    void ComputeCablePoints(double startX, double startY, double endX, double endY);
    // Advances the simulation to `nowMs` (a steady clock in milliseconds), one step per 10 ms,
    // at least 1 and at most 100 steps a call, and fades the cable while the mouse hovers it.
    void Simulate(std::int64_t nowMs);

    CableStyle& GetStyle() { return style; }
    const CableStyle& GetStyle() const { return style; }
    std::vector<CablePoint>& GetPoints() { return points; }
    const std::vector<CablePoint>& GetPoints() const { return points; }
    // Rebuilds the drawing when the points moved enough since the last time.
    void UpdatePathIfMoved();

    bool held = false;

private:
    void VelocityPass();

    std::size_t pointCount = CableStyle::kPointCount;
    CableStyle style;
    std::int64_t lastStepTime = 0;
    std::int64_t lastUnhoveredTime = 0;
    std::vector<CablePoint> points;
    const CablePhysics& physics;
};

} // namespace Corvane::JuceCorvaneLib
