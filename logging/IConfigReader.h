#pragma once

#include "logging/CLogConfig.h"

#include <string>
#include <vector>

namespace Corvane
{

// A reader of one logging configuration file format; chosen by the file's extension.
class IConfigReader
{
public:
    virtual ~IConfigReader() = default;
    virtual CLogConfig::Settings Read(const std::string& path, bool verbose) = 0;
    virtual std::vector<std::string> GetSupportedExtensions() const = 0;
    virtual std::string GetName() const = 0;
};

} // namespace Corvane
