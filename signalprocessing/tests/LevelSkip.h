#pragma once

// Tests of one processor level's code: on a processor without the level the test is skipped, and
// the skip names the missing features.

#include "signalprocessing/ProcessorLevels.h"

#include <gtest/gtest.h>

#define SP_SKIP_WITHOUT_LEVEL(level)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        if (!::Corvane::SignalPrimitives::ProcessorLevels::Has(level))                                       \
            GTEST_SKIP() << "the processor lacks level " << (level) << ": "                                  \
                         << ::Corvane::SignalPrimitives::ProcessorLevels::MissingFeatures(level);            \
    } while (false)
