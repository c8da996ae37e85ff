#include "signalprocessing/trig/TrigKernelFrame.h"

#include "signalprocessing/trig/TrigKernels.h"

#include <atomic>
#include <cstring>
#include <xmmintrin.h>

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr int kChangedControlWord = 1;
constexpr int kChangedCsr = 2;

std::atomic<TrigKernelFrame::LaneErrorHook32f> g_hook32f{&ReportLaneError};
std::atomic<TrigKernelFrame::LaneErrorHook64f> g_hook64f{&ReportLaneError64f};

std::uint16_t StoreControlWord()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void LoadControlWord(const std::uint16_t* cw)
{
    asm volatile("fldcw %0" : : "m"(*cw));
}

void ClearX87Exceptions()
{
    asm volatile("fnclex");
}

} // namespace

int MaskX87Exceptions(std::uint16_t* saved, std::uint16_t* scratch)
{
    *saved = StoreControlWord();
    if ((*saved & 0x3f) == 0x3f)
        return 0;
    *scratch = static_cast<std::uint16_t>(*saved | 0x3f);
    ClearX87Exceptions();
    LoadControlWord(scratch);
    return 1;
}

int SpecialCase32f(const float* arg, float* result)
{
    std::uint32_t u;
    std::memcpy(&u, arg, sizeof u);
    if ((u & 0x7f800000u) != 0x7f800000u)
        return 0;
    if ((u & 0x7fffffffu) == 0x7f800000u)
    {
        *result = *arg * 0.0f;
        return 19;
    }
    *result = *arg * *arg;
    return 0;
}

int SpecialCase64f(const double* arg, double* result)
{
    std::uint64_t u;
    std::memcpy(&u, arg, sizeof u);
    if ((u & 0x7ff0000000000000u) != 0x7ff0000000000000u)
        return 0;
    if ((u & 0xffffffffu) == 0 && ((u >> 32) & 0x7fffffffu) == 0x7ff00000u)
    {
        *result = *arg * 0.0;
        return 19;
    }
    *result = *arg * *arg;
    return 0;
}

void ReportLaneError(int, int, const float*, const float*, float*, float*, void*) {}

void ReportLaneError64f(int, int, const double*, const double*, double*, double*, void*) {}

void TrigKernelFrame::Enter(bool deferX87)
{
    if (!deferX87)
        GuardX87Once();
    m_savedCsr = _mm_getcsr();
    if ((m_savedCsr & 0xffc0u) != 0x1f80u)
    {
        _mm_setcsr((m_savedCsr & 0xffff003fu) + 0x1f80u);
        m_flags |= kChangedCsr;
    }
}

void TrigKernelFrame::GuardX87Once()
{
    if (m_x87Guarded)
        return;
    m_x87Guarded = true;
    if (MaskX87Exceptions(&m_savedControlWord, &m_scratch) != 0)
        m_flags |= kChangedControlWord;
}

void TrigKernelFrame::Leave()
{
    ClearX87Exceptions();
    if (m_flags & kChangedControlWord)
        LoadControlWord(&m_savedControlWord);
    if (m_flags & kChangedCsr)
        _mm_setcsr(m_savedCsr);
    else
    {
        const std::uint32_t csr = _mm_getcsr();
        if (csr & 0x1fu)
            _mm_setcsr(csr & ~0x1fu);
    }
}

TrigKernelFrame::LaneErrorHook32f TrigKernelFrame::Hook32f()
{
    return g_hook32f.load(std::memory_order_acquire);
}

TrigKernelFrame::LaneErrorHook64f TrigKernelFrame::Hook64f()
{
    return g_hook64f.load(std::memory_order_acquire);
}

void TrigKernelFrame::SetLaneErrorHooksForTest(LaneErrorHook32f hook32f, LaneErrorHook64f hook64f)
{
    g_hook32f.store(hook32f ? hook32f : &ReportLaneError, std::memory_order_release);
    g_hook64f.store(hook64f ? hook64f : &ReportLaneError64f, std::memory_order_release);
}

} // namespace Corvane::SignalPrimitives
