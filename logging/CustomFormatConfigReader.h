#pragma once

#include "logging/IConfigReader.h"

namespace Corvane
{

// Reads the line format of "log.conf": one "Key Value" pair per line; any key that is not a
// setting names a category and its level.
class CustomFormatConfigReader : public IConfigReader
{
public:
    CLogConfig::Settings Read(const std::string& path, bool verbose) override;
    std::vector<std::string> GetSupportedExtensions() const override;
    std::string GetName() const override;
};

} // namespace Corvane
