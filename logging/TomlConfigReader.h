#pragma once

#include "logging/IConfigReader.h"

namespace Corvane
{

// Reads a TOML logging configuration: table "logging" for the settings, table "categories" for
// the levels. A syntax error reaches the caller as toml++'s parse error.
class TomlConfigReader : public IConfigReader
{
public:
    CLogConfig::Settings Read(const std::string& path, bool verbose) override;
    std::vector<std::string> GetSupportedExtensions() const override;
    std::string GetName() const override;
};

} // namespace Corvane
