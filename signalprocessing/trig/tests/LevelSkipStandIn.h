#pragma once
// Stand-in until the library's processor-level checks land.
#include <string>

inline std::string TrigMissingFeatures(int level)
{
    std::string missing;
    auto need = [&](bool has, const char* name)
    {
        if (!has)
            missing += missing.empty() ? name : std::string(", ") + name;
    };
    __builtin_cpu_init();
    need(__builtin_cpu_supports("sse2"), "SSE2");
    if (level >= 1)
        need(__builtin_cpu_supports("sse4.2"), "SSE4.2");
    if (level >= 2)
        need(__builtin_cpu_supports("avx"), "AVX");
    if (level == 3)
    {
        need(__builtin_cpu_supports("avx2"), "AVX2");
        need(__builtin_cpu_supports("fma"), "FMA");
        need(__builtin_cpu_supports("bmi2"), "BMI2");
    }
    if (level == 4)
    {
        need(__builtin_cpu_supports("avx512f"), "AVX-512 F");
        need(__builtin_cpu_supports("avx512cd"), "AVX-512 CD");
        need(__builtin_cpu_supports("avx512bw"), "AVX-512 BW");
        need(__builtin_cpu_supports("avx512dq"), "AVX-512 DQ");
        need(__builtin_cpu_supports("avx512vl"), "AVX-512 VL");
    }
    return missing;
}

#ifndef SL_TRIG_WITHOUT_GTEST
#include <gtest/gtest.h>
#define SP_SKIP_WITHOUT_LEVEL(level)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        const std::string missingFeatures = TrigMissingFeatures(level);                                      \
        if (!missingFeatures.empty())                                                                        \
            GTEST_SKIP() << "the processor lacks level " << (level) << ": " << missingFeatures;              \
    } while (false)
#endif
