#pragma once

namespace Corvane::MappingTools
{

// The curve between a control's position, normalised to 0..1, and the value that position stands for.
// Parameter descriptions and widgets (sliders, knobs, meters) reach every curve through this interface;
// a mapping never changes after construction, so it may be shared between threads.
class IPotardMapping
{
public:
    virtual ~IPotardMapping() = default;

    virtual float Map(float x) const = 0;
    virtual float Unmap(float y) const = 0;
    virtual float GetOrder() const { return 0.0f; }
    virtual float GetRizovi() const { return 0.0f; }
    // Maps `count` values in place.
    virtual void MapBlock(float* values, unsigned count) const;
    // True when Map gives final values; otherwise Map gives 0..1 that the holder's range scales.
    virtual bool HasOwnRange() const { return false; }

protected:
    IPotardMapping() = default;
    IPotardMapping(const IPotardMapping&) = default;
    IPotardMapping& operator=(const IPotardMapping&) = default;
};

} // namespace Corvane::MappingTools
