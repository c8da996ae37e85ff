// The direct convolution kernels at level 0. The association order of every output sample is the one
// the four-lane layout of the work gives: taps in groups of four, each output sample of a group taking
// one rounded chain whose shape depends on its position, on the 16-byte alignment of y and, for floats,
// on that of x. Writing the chains out position by position keeps every level's bits identical.
#include "signalprocessing/fft/ConvolutionKernels.h"

namespace Corvane::SignalPrimitives
{
namespace
{

// A product that may be left out where x has not started or has ended; an addition with a missing
// operand is the other operand.
template <typename T> struct Term
{
    T value;
    bool present;
};

template <typename T> Term<T> operator+(Term<T> a, Term<T> b)
{
    if (!a.present)
        return b;
    if (!b.present)
        return a;
    return {a.value + b.value, true};
}

enum class Form
{
    H,      // ((P0 + P1) + (P2 + P3)) + Y
    B,      // ((P3 + Y) + P2) + (P0 + P1)
    BPrime, // (((P3 + Y) + P2) + P0) + P1
    S,      // (((P2 + Y) + P3) + P1) + P0
    E,      // ((P0 + Y) + P1) + (P2 + P3)
    F,      // ((P2 + P3) + P1) + Y
    D,      // ((P2 + P3) + Y) + (P0 + P1)
    K,      // (P1 + P3) + (P2 + Y)
    J,      // ((P3 + Y) + P0) + (P1 + P2)
    Last1,  // P0 + Y
    Last2,  // (P0 + P1) + Y
    Last3,  // ((P0 + P1) + P2) + Y
    Last3A, // ((P0 + P2) + P1) + Y
    Last3B, // (P0 + P1) + (P2 + Y)
    Last3C, // (P0 + Y) + (P1 + P2)
    Last3D  // (P2 + Y) + P1
};

template <typename T> T Chain(Form form, const Term<T> (&p)[4], T y)
{
    const Term<T> Y{y, true};
    Term<T> r{};
    switch (form)
    {
    case Form::H:
        r = ((p[0] + p[1]) + (p[2] + p[3])) + Y;
        break;
    case Form::B:
        r = ((p[3] + Y) + p[2]) + (p[0] + p[1]);
        break;
    case Form::BPrime:
        r = (((p[3] + Y) + p[2]) + p[0]) + p[1];
        break;
    case Form::S:
        r = (((p[2] + Y) + p[3]) + p[1]) + p[0];
        break;
    case Form::E:
        r = ((p[0] + Y) + p[1]) + (p[2] + p[3]);
        break;
    case Form::F:
        r = ((p[2] + p[3]) + p[1]) + Y;
        break;
    case Form::D:
        r = ((p[2] + p[3]) + Y) + (p[0] + p[1]);
        break;
    case Form::K:
        r = (p[1] + p[3]) + (p[2] + Y);
        break;
    case Form::J:
        r = ((p[3] + Y) + p[0]) + (p[1] + p[2]);
        break;
    case Form::Last1:
        r = p[0] + Y;
        break;
    case Form::Last2:
        r = (p[0] + p[1]) + Y;
        break;
    case Form::Last3:
        r = ((p[0] + p[1]) + p[2]) + Y;
        break;
    case Form::Last3A:
        r = ((p[0] + p[2]) + p[1]) + Y;
        break;
    case Form::Last3B:
        r = (p[0] + p[1]) + (p[2] + Y);
        break;
    case Form::Last3C:
        r = (p[0] + Y) + (p[1] + p[2]);
        break;
    case Form::Last3D:
        r = (p[2] + Y) + p[1];
        break;
    }
    return r.value;
}

// Adds the group of taps h[s] ... h[s + width - 1] into y[s + position] for count positions from first.
template <typename T>
void AddRun(const T* x, std::int64_t n, const T* h, std::int64_t s, int width, T* y, std::int64_t& position,
            std::int64_t count, Form form)
{
    for (std::int64_t end = position + count; position < end; ++position)
    {
        Term<T> p[4] = {};
        for (int k = 0; k < width; ++k)
        {
            const std::int64_t i = position - k;
            if (i >= 0 && i < n)
                p[k] = {x[i] * h[s + k], true};
        }
        y[s + position] = Chain(form, p, y[s + position]);
    }
}

template <typename T> void OneTapAtATime(const T* x, std::int64_t n, const T* h, std::int64_t L, T* y)
{
    for (std::int64_t k = 0; k < L; ++k)
        for (std::int64_t i = 0; i < n; ++i)
            y[i + k] = x[i] * h[k] + y[i + k];
}

// Elements of T from address up to the next 16-byte boundary.
template <typename T> std::int64_t ElementsToBoundary(const T* address)
{
    const auto misalignment = reinterpret_cast<std::uintptr_t>(address) % 16;
    return misalignment == 0 ? 0 : static_cast<std::int64_t>((16 - misalignment) / sizeof(T));
}

} // namespace

void Baseline::ConvolveAccumulate32f(const float* x, std::int64_t n, const float* h, std::int64_t L, float* y)
{
    if (n < 8)
        return OneTapAtATime(x, n, h, L, y);
    const std::int64_t a = ElementsToBoundary(y);
    const std::int64_t nn = n - a;
    const std::int64_t t = (nn - 4) % 8;
    const std::int64_t b = nn >= 12 ? (nn - 4 - t) / 8 : 0;
    const auto c = reinterpret_cast<std::uintptr_t>(x + a + 1) % 16;
    const std::int64_t groups = L / 4;
    for (std::int64_t g = 0; g < groups; ++g)
    {
        const std::int64_t s = 4 * g;
        std::int64_t pos = 0;
        AddRun(x, n, h, s, 4, y, pos, 4, Form::H);
        AddRun(x, n, h, s, 4, y, pos, a, Form::B);
        for (std::int64_t block = 0; block < b; ++block)
        {
            AddRun(x, n, h, s, 4, y, pos, 4, c == 12 ? Form::BPrime : Form::B);
            AddRun(x, n, h, s, 4, y, pos, 4, Form::B);
        }
        if (t >= 4)
            AddRun(x, n, h, s, 4, y, pos, 4, b >= 1 ? (c == 0 ? Form::H : Form::B) : Form::S);
        if (t % 4 == 0)
            AddRun(x, n, h, s, 4, y, pos, 3, Form::F);
        else
            AddRun(x, n, h, s, 4, y, pos, t % 4 + 3, Form::E);
    }
    const int r = static_cast<int>(L % 4);
    if (r != 0)
    {
        std::int64_t pos = 0;
        const Form form = r == 1 ? Form::Last1 : r == 2 ? Form::Last2 : Form::Last3;
        AddRun(x, n, h, 4 * groups, r, y, pos, n + r - 1, form);
    }
}

void Baseline::ConvolveAccumulate64f(const double* x, std::int64_t n, const double* h, std::int64_t L,
                                     double* y)
{
    if (n < 8)
        return OneTapAtATime(x, n, h, L, y);
    const std::int64_t a = ElementsToBoundary(y);
    const std::int64_t nn = n - a;
    const std::int64_t t = (nn - 4) % 4;
    const std::int64_t groups = L / 4;
    for (std::int64_t g = 0; g < groups; ++g)
    {
        const std::int64_t s = 4 * g;
        std::int64_t pos = 0;
        AddRun(x, n, h, s, 4, y, pos, 4, Form::H);
        AddRun(x, n, h, s, 4, y, pos, a, Form::B);
        AddRun(x, n, h, s, 4, y, pos, nn - 4 - t, Form::D);
        if (t == 0)
            AddRun(x, n, h, s, 4, y, pos, 3, Form::K);
        else if (t <= 2)
            AddRun(x, n, h, s, 4, y, pos, t + 3, Form::J);
        else
            AddRun(x, n, h, s, 4, y, pos, 6, Form::D);
    }
    const int r = static_cast<int>(L % 4);
    const std::int64_t s = 4 * groups;
    std::int64_t pos = 0;
    if (r == 1 || r == 2)
        AddRun(x, n, h, s, r, y, pos, n + r - 1, r == 1 ? Form::Last1 : Form::Last2);
    else if (r == 3)
    {
        AddRun(x, n, h, s, 3, y, pos, 4, Form::Last3A);
        AddRun(x, n, h, s, 3, y, pos, a, Form::Last3B);
        const std::int64_t tail = t == 0 ? 2 : 0;
        AddRun(x, n, h, s, 3, y, pos, n + 2 - pos - tail, Form::Last3C);
        AddRun(x, n, h, s, 3, y, pos, tail, Form::Last3D);
    }
}

} // namespace Corvane::SignalPrimitives
