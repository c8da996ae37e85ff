// Feeds arbitrary bytes to both logging configuration readers. The line reader must always return;
// the TOML reader may only fail with toml++'s parse error.

#include "logging/CustomFormatConfigReader.h"
#include "logging/TomlConfigReader.h"

#include <toml++/toml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string root = "/tmp/sl_config_fuzz_" + std::to_string(::getpid());
    static const bool prepared = (::setenv("SONICLOOM_ROOT", root.c_str(), 1), true);
    (void)prepared;
    static const std::string file = root + ".conf";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    Corvane::CustomFormatConfigReader lines;
    lines.Read(file, true);
    Corvane::TomlConfigReader toml;
    try
    {
        toml.Read(file, true);
    }
    catch (const toml::parse_error&)
    {
    }
    return 0;
}
