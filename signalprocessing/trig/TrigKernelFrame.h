#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// The floating-point environment every sine and cosine kernel computes under: rounding to
// nearest, all exceptions masked, no flushing of subnormals, whatever the caller set; what the
// kernel changed of the x87 control word and MXCSR is given back when it leaves.
class TrigKernelFrame
{
public:
    using LaneErrorHook32f = void (*)(int, int, const float*, const float*, float*, float*, void*);
    using LaneErrorHook64f = void (*)(int, int, const double*, const double*, double*, double*, void*);

    // Levels 0 to 3 guard the x87 control word here; level 4 defers it to GuardX87Once.
    void Enter(bool deferX87);
    // The deferred x87 guard: runs once per call, before the first lane that needs care.
    void GuardX87Once();
    void Leave();

    // The hooks the kernels call: ReportLaneError and ReportLaneError64f unless a test installed
    // its own (null puts the empty hooks back).
    static LaneErrorHook32f Hook32f();
    static LaneErrorHook64f Hook64f();
    static void SetLaneErrorHooksForTest(LaneErrorHook32f hook32f, LaneErrorHook64f hook64f);

private:
    std::uint32_t m_savedCsr = 0;
    std::uint16_t m_savedControlWord = 0;
    std::uint16_t m_scratch = 0;
    int m_flags = 0;
    bool m_x87Guarded = false;
};

} // namespace Corvane::SignalPrimitives
