// Fuzz target: archives from outside (imported preset banks) must give entries or a
// CException, never a crash or a runaway allocation.
#include "ziptool/src/ZipFile.h"

#include "basictools/CException.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    Corvane::ZipFile zip;
    try
    {
        zip.Read(in);
        std::ostringstream out(std::ios::binary);
        out << zip;
    }
    catch (const Corvane::CException&)
    {
    }
    return 0;
}
