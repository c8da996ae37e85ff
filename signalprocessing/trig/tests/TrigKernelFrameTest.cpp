// The frame every kernel runs, at every level the processor has: argument checks, infinities and
// NaNs lane by lane with the error hook, the floating-point environment guard, and a tail that
// touches nothing beyond the count.
#include "signalprocessing/trig/TrigKernelFrame.h"
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/trig/tests/TrigKernelList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xmmintrin.h>

namespace Corvane::SignalPrimitives
{
namespace
{

template <class T> auto Bits(T v)
{
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    U u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

template <class T, class U> T FromBits(U u)
{
    T v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// Runs one kernel of either precision on arrays of its element type.
struct Runner
{
    const TrigKernelInfo& k;

    template <class T> int Run(const T* src, T* dst, int len) const
    {
        if constexpr (sizeof(T) == 4)
            return k.kernel32f(src, dst, len);
        else
            return k.kernel64f(src, dst, len);
    }
};

// Ordinary arguments of both sides of the fast-path limits (a few large ones), a subnormal and zeros.
template <class T> std::vector<T> OrdinaryArguments(int count)
{
    std::vector<T> v;
    for (int i = 0; i < count; ++i)
        v.push_back(static_cast<T>(i % 7 == 3 ? 123456789.0 + i : 0.37 * i - 5.0));
    if (count > 2)
    {
        v[1] = std::numeric_limits<T>::denorm_min();
        v[2] = static_cast<T>(-0.0);
    }
    return v;
}

std::vector<std::pair<int, int>> g_hookCalls;
bool g_hookOverwrites = false;

template <class T> void RecordingHook(int status, int index, const T*, const T*, T* dst1, T* dst2, void* cell)
{
    g_hookCalls.emplace_back(status, index);
    EXPECT_EQ(dst1, dst2);
    EXPECT_NE(cell, nullptr);
    if (g_hookOverwrites)
        dst1[index] = static_cast<T>(42.0);
}

class HookFixture : public testing::TestWithParam<TrigKernelInfo>
{
protected:
    void SetUp() override
    {
        g_hookCalls.clear();
        g_hookOverwrites = false;
        TrigKernelFrame::SetLaneErrorHooksForTest(&RecordingHook<float>, &RecordingHook<double>);
    }
    void TearDown() override { TrigKernelFrame::SetLaneErrorHooksForTest(nullptr, nullptr); }
};

using TrigKernelFrameTest = HookFixture;

template <class T> void CheckArgumentErrors(const Runner& r)
{
    T sentinel[2] = {static_cast<T>(7.0), static_cast<T>(7.0)};
    const T one[1] = {static_cast<T>(1.0)};
    EXPECT_EQ(r.Run<T>(nullptr, nullptr, 0), -6);
    EXPECT_EQ(r.Run<T>(nullptr, nullptr, -1), -6);
    EXPECT_EQ(r.Run<T>(one, sentinel, 0), -6);
    EXPECT_EQ(r.Run<T>(nullptr, sentinel, 1), -8);
    EXPECT_EQ(r.Run<T>(one, nullptr, 1), -8);
    EXPECT_EQ(sentinel[0], static_cast<T>(7.0));
}

TEST_P(TrigKernelFrameTest, ChecksTheCountBeforeThePointersAndWritesNothingOnError)
{
    SP_SKIP_WITHOUT_LEVEL(GetParam().level);
    const Runner r{GetParam()};
    if (GetParam().kernel32f)
        CheckArgumentErrors<float>(r);
    else
        CheckArgumentErrors<double>(r);
}

template <class T> void CheckInfinities(const TrigKernelInfo& k)
{
    const Runner r{k};
    constexpr int kCount = 71; // blocks and a tail of several chunks at every level
    for (const int first : {0, 5, 40, 69})
    {
        const int second = 70;
        std::vector<T> src = OrdinaryArguments<T>(kCount);
        src[first] = std::numeric_limits<T>::infinity();
        src[second] = -std::numeric_limits<T>::infinity();
        std::vector<T> dst(kCount);
        g_hookCalls.clear();
        g_hookOverwrites = false;
        EXPECT_EQ(r.Run(src.data(), dst.data(), kCount), 19);
        const std::vector<std::pair<int, int>> expected = {{19, first}, {19, second}};
        EXPECT_EQ(g_hookCalls, expected) << k.name;
        const auto defaultNaN = sizeof(T) == 4 ? 0xffc00000u : 0xfff8000000000000u;
        EXPECT_EQ(Bits(dst[first]), defaultNaN) << k.name << " at " << first;
        EXPECT_EQ(Bits(dst[second]), defaultNaN) << k.name;
        for (int i = 0; i < kCount; ++i)
        {
            if (i == first || i == second)
                continue;
            const T alone = sizeof(T) == 4
                                ? static_cast<T>(TrigScalarModel::Evaluate32f(k.family, k.level, src[i]))
                                : static_cast<T>(TrigScalarModel::Evaluate64f(k.family, k.level, src[i]));
            ASSERT_EQ(Bits(dst[i]), Bits(alone)) << k.name << " element " << i;
        }
        // The kernel takes what the hook left in dst[index] as the lane's result.
        g_hookOverwrites = true;
        EXPECT_EQ(r.Run(src.data(), dst.data(), kCount), 19);
        EXPECT_EQ(dst[first], static_cast<T>(42.0)) << k.name;
        EXPECT_EQ(dst[second], static_cast<T>(42.0)) << k.name;
    }
}

TEST_P(TrigKernelFrameTest, InfinityGivesTheDefaultNaNStatus19AndOneHookCallPerElement)
{
    SP_SKIP_WITHOUT_LEVEL(GetParam().level);
    if (GetParam().kernel32f)
        CheckInfinities<float>(GetParam());
    else
        CheckInfinities<double>(GetParam());
}

template <class T, class U>
void CheckNaNs(const TrigKernelInfo& k, U signalling, U signallingQuieted, U quiet)
{
    const Runner r{k};
    std::vector<T> src = OrdinaryArguments<T>(19);
    src[4] = FromBits<T>(signalling);
    src[18] = FromBits<T>(quiet);
    std::vector<T> dst(src.size());
    EXPECT_EQ(r.Run(src.data(), dst.data(), static_cast<int>(src.size())), 0);
    EXPECT_EQ(Bits(dst[4]), signallingQuieted) << k.name;
    EXPECT_EQ(Bits(dst[18]), quiet) << k.name;
    EXPECT_TRUE(g_hookCalls.empty());
}

TEST_P(TrigKernelFrameTest, NaNComesBackQuietWithItsPayloadAndLeavesTheStatusAlone)
{
    SP_SKIP_WITHOUT_LEVEL(GetParam().level);
    if (GetParam().kernel32f)
        CheckNaNs<float>(GetParam(), 0x7f800001u, 0x7fc00001u, 0xffc12345u);
    else
        CheckNaNs<double>(GetParam(), std::uint64_t{0x7ff0000000000001u}, std::uint64_t{0x7ff8000000000001u},
                          std::uint64_t{0xfff8000000012345u});
}

std::uint16_t ControlWord()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(std::uint16_t cw)
{
    asm volatile("fnclex\n\tfldcw %0" : : "m"(cw));
}

struct Environment
{
    std::uint32_t csrAfter;
    std::uint16_t controlWordAfter;
    int status;
};

// Runs the kernel under the given MXCSR and x87 control word and puts the defaults back before any
// other floating-point code of the test runs.
template <class T>
__attribute__((noinline)) Environment RunUnder(const Runner& r, std::uint32_t csr, std::uint16_t cw,
                                               const T* src, T* dst, int len)
{
    SetControlWord(cw);
    _mm_setcsr(csr);
    Environment e{};
    e.status = r.Run(src, dst, len);
    e.csrAfter = _mm_getcsr();
    e.controlWordAfter = ControlWord();
    _mm_setcsr(0x1f80);
    SetControlWord(0x037f);
    return e;
}

template <class T> void CheckEnvironment(const TrigKernelInfo& k)
{
    const Runner r{k};
    // Subnormal arguments and results, an infinity (invalid), large arguments.
    std::vector<T> src = OrdinaryArguments<T>(53);
    src[7] = std::numeric_limits<T>::min();
    src[9] = std::numeric_limits<T>::infinity();
    src[11] = static_cast<T>(3e-39);
    const int n = static_cast<int>(src.size());
    std::vector<T> expected(src.size());
    const Environment byDefault = RunUnder(r, 0x1f80, 0x037f, src.data(), expected.data(), n);
    EXPECT_EQ(byDefault.status, 19);

    // Flush-to-zero, denormals-are-zero, rounding toward zero, every exception unmasked, flags set.
    const std::uint32_t hostile = 0x8000u | 0x6000u | 0x0040u | 0x0005u;
    std::vector<T> got(src.size());
    const Environment e = RunUnder(r, hostile, 0x0340, src.data(), got.data(), n);
    EXPECT_EQ(e.status, 19);
    EXPECT_EQ(e.csrAfter, hostile) << k.name;
    EXPECT_EQ(e.controlWordAfter, 0x0340) << k.name;
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(Bits(got[i]), Bits(expected[i])) << k.name << " element " << i;

    // A default caller finds invalid, denormal, divide-by-zero, overflow and underflow clear.
    const Environment clean = RunUnder(r, 0x1f80u | 0x1fu, 0x037f, src.data(), got.data(), n);
    EXPECT_EQ(clean.csrAfter & 0x1fu, 0u) << k.name;
    EXPECT_EQ(clean.csrAfter & ~0x3fu, 0x1f80u) << k.name;
    EXPECT_EQ(clean.controlWordAfter, 0x037f);
}

TEST_P(TrigKernelFrameTest, ComputesInTheDefaultEnvironmentAndGivesTheCallersBack)
{
    SP_SKIP_WITHOUT_LEVEL(GetParam().level);
    if (GetParam().kernel32f)
        CheckEnvironment<float>(GetParam());
    else
        CheckEnvironment<double>(GetParam());
}

// Arrays that end right before a page that may not be touched.
class GuardedPages
{
public:
    GuardedPages()
    {
        m_page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        m_base = static_cast<char*>(
            mmap(nullptr, 4 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(m_base + m_page, m_page, PROT_NONE);
        mprotect(m_base + 3 * m_page, m_page, PROT_NONE);
    }
    ~GuardedPages() { munmap(m_base, 4 * m_page); }
    template <class T> T* EndingAt(int region, int count)
    {
        return reinterpret_cast<T*>(m_base + (2 * region + 1) * m_page) - count;
    }

private:
    std::size_t m_page = 0;
    char* m_base = nullptr;
};

template <class T> void CheckTails(const TrigKernelInfo& k)
{
    const Runner r{k};
    GuardedPages pages;
    for (const int count : {1, 3, 7, 9, 15, 17, 33})
    {
        T* src = pages.EndingAt<T>(0, count);
        T* dst = pages.EndingAt<T>(1, count);
        const std::vector<T> args = OrdinaryArguments<T>(count);
        std::memcpy(src, args.data(), count * sizeof(T));
        std::fill(dst - 8, dst, static_cast<T>(9.0));
        EXPECT_EQ(r.Run(src, dst, count), 0);
        for (int i = 0; i < count; ++i)
        {
            const T alone = sizeof(T) == 4
                                ? static_cast<T>(TrigScalarModel::Evaluate32f(k.family, k.level, args[i]))
                                : static_cast<T>(TrigScalarModel::Evaluate64f(k.family, k.level, args[i]));
            ASSERT_EQ(Bits(dst[i]), Bits(alone)) << k.name << " count " << count << " element " << i;
        }
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(dst[-i], static_cast<T>(9.0));
        // In place: the same bits.
        EXPECT_EQ(r.Run(src, src, count), 0);
        EXPECT_EQ(std::memcmp(src, dst, count * sizeof(T)), 0) << k.name << " count " << count;
    }
}

TEST_P(TrigKernelFrameTest, TailsReadAndWriteNothingBeyondTheCountAndInPlaceGivesTheSameBits)
{
    SP_SKIP_WITHOUT_LEVEL(GetParam().level);
    if (GetParam().kernel32f)
        CheckTails<float>(GetParam());
    else
        CheckTails<double>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AllKernels, TrigKernelFrameTest, testing::ValuesIn(AllTrigKernels()),
                         [](const testing::TestParamInfo<TrigKernelInfo>& info)
                         { return TrigTestName(info.param.name); });

TEST(MaskX87Exceptions, MasksAllSixOnlyWhenOneIsOpenAndKeepsPrecisionAndRounding)
{
    std::uint16_t saved = 0;
    std::uint16_t scratch = 0;
    SetControlWord(0x037f);
    EXPECT_EQ(MaskX87Exceptions(&saved, &scratch), 0);
    EXPECT_EQ(saved, 0x037f);
    EXPECT_EQ(ControlWord(), 0x037f);
    SetControlWord(0x0e72); // rounding up, double precision, two exceptions open
    EXPECT_EQ(MaskX87Exceptions(&saved, &scratch), 1);
    const std::uint16_t after = ControlWord();
    SetControlWord(0x037f);
    EXPECT_EQ(saved, 0x0e72);
    EXPECT_EQ(after, 0x0e7f);
}

} // namespace
} // namespace Corvane::SignalPrimitives
