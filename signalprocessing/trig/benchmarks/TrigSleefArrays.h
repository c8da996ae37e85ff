#pragma once

// SLEEF's sine and cosine of one instruction set over whole arrays, for the kernels' benchmark.
// Each level's wrappers are compiled with that level's flags, which SLEEF's header needs in order
// to declare them.

namespace Corvane::SignalPrimitives
{

struct TrigSleefArrays
{
    using Array32f = void (*)(const float*, float*, int);
    using Array64f = void (*)(const double*, double*, int);
    // [sine, cosine][medium (u35), high (u10), low (fast u3500)]; null where the level has none.
    Array32f f32[2][3] = {};
    Array64f f64[2][3] = {};
};

TrigSleefArrays TrigSleefLevel0();
TrigSleefArrays TrigSleefLevel1();
TrigSleefArrays TrigSleefLevel2();
TrigSleefArrays TrigSleefLevel3();
TrigSleefArrays TrigSleefLevel4();

} // namespace Corvane::SignalPrimitives

#ifdef SL_TRIG_SLEEF_LEVEL_FILE
#include <immintrin.h>
#include <sleef.h>

#define SL_SLEEF_ARRAY(name, type, lanes, load, store, fn)                                                   \
    void name(const type* s, type* d, int n)                                                                 \
    {                                                                                                        \
        for (int i = 0; i < n; i += lanes)                                                                   \
            store(d + i, fn(load(s + i)));                                                                   \
    }

#define SL_SLEEF_FLOATS(lanes, load, store, suffix)                                                          \
    SL_SLEEF_ARRAY(SinHigh32f, float, lanes, load, store, Sleef_sinf##lanes##_u10##suffix)                   \
    SL_SLEEF_ARRAY(SinMedium32f, float, lanes, load, store, Sleef_sinf##lanes##_u35##suffix)                 \
    SL_SLEEF_ARRAY(SinLow32f, float, lanes, load, store, Sleef_fastsinf##lanes##_u3500##suffix)              \
    SL_SLEEF_ARRAY(CosHigh32f, float, lanes, load, store, Sleef_cosf##lanes##_u10##suffix)                   \
    SL_SLEEF_ARRAY(CosMedium32f, float, lanes, load, store, Sleef_cosf##lanes##_u35##suffix)                 \
    SL_SLEEF_ARRAY(CosLow32f, float, lanes, load, store, Sleef_fastcosf##lanes##_u3500##suffix)              \
    void FillFloats(TrigSleefArrays& a)                                                                      \
    {                                                                                                        \
        a.f32[0][0] = SinMedium32f;                                                                          \
        a.f32[0][1] = SinHigh32f;                                                                            \
        a.f32[0][2] = SinLow32f;                                                                             \
        a.f32[1][0] = CosMedium32f;                                                                          \
        a.f32[1][1] = CosHigh32f;                                                                            \
        a.f32[1][2] = CosLow32f;                                                                             \
    }

// The library exports no fast double functions: the double low class stands beside u35.
#define SL_SLEEF_DOUBLES(lanes, load, store, suffix)                                                         \
    SL_SLEEF_ARRAY(SinHigh64f, double, lanes, load, store, Sleef_sind##lanes##_u10##suffix)                  \
    SL_SLEEF_ARRAY(SinMedium64f, double, lanes, load, store, Sleef_sind##lanes##_u35##suffix)                \
    SL_SLEEF_ARRAY(SinLow64f, double, lanes, load, store, Sleef_sind##lanes##_u35##suffix)                   \
    SL_SLEEF_ARRAY(CosHigh64f, double, lanes, load, store, Sleef_cosd##lanes##_u10##suffix)                  \
    SL_SLEEF_ARRAY(CosMedium64f, double, lanes, load, store, Sleef_cosd##lanes##_u35##suffix)                \
    SL_SLEEF_ARRAY(CosLow64f, double, lanes, load, store, Sleef_cosd##lanes##_u35##suffix)                   \
    void FillDoubles(TrigSleefArrays& a)                                                                     \
    {                                                                                                        \
        a.f64[0][0] = SinMedium64f;                                                                          \
        a.f64[0][1] = SinHigh64f;                                                                            \
        a.f64[0][2] = SinLow64f;                                                                             \
        a.f64[1][0] = CosMedium64f;                                                                          \
        a.f64[1][1] = CosHigh64f;                                                                            \
        a.f64[1][2] = CosLow64f;                                                                             \
    }
#endif
