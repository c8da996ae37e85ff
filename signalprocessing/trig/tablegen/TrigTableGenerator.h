#pragma once

#include <string>

namespace Corvane::SignalPrimitives
{

// Computes the constant tables of the sine and cosine kernels with MPFR and writes them as the C++
// source TrigTables.cpp. The generator program writes that file; a test runs it again and compares
// the result with the checked-in copy.
class TrigTableGenerator
{
public:
    static std::string GenerateSource();
};

} // namespace Corvane::SignalPrimitives
