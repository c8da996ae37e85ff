// Fuzz target: any attribute text gives a value or a CException, never a crash.
#include "basictools/math/ArithmeticExpression.h"

#include "basictools/CException.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{

std::pair<bool, double> Lookup(const void*, const char* name, std::size_t length)
{
    const std::string_view text(name, length);
    return {text == "PW" || text == "${x}", 800.0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Corvane::ArithmeticExpression expression(std::string_view(reinterpret_cast<const char*>(data), size));
    try
    {
        expression.Evaluate(nullptr, &Lookup);
    }
    catch (const Corvane::CException&)
    {
    }
    return 0;
}
