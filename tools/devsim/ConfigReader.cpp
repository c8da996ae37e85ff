#include "tools/devsim/ConfigReader.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace Corvane::DevSim
{
namespace
{
const char* const kModels[] = {"ra2", "sl4", "slex", "rack", "q6", "pb1", "pb2", "pb2otg", "pb4"};

bool ParseNumber(const std::string& text, unsigned long max, unsigned long& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || text[0] == '-' || v > max)
        return false;
    out = v;
    return true;
}

template <class T> bool ParseInto(const std::string& text, T& out)
{
    unsigned long v = 0;
    if (!ParseNumber(text, static_cast<unsigned long>(static_cast<T>(~T{})), v))
        return false;
    out = static_cast<T>(v);
    return true;
}

std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

bool ParseRates(const std::string& text, std::vector<RateRange>& rates)
{
    rates.clear();
    for (const auto& item : Split(text, '/'))
    {
        RateRange r;
        const auto dash = item.find('-');
        if (dash == std::string::npos)
        {
            if (!ParseInto(item, r.minimum))
                return false;
            r.maximum = r.minimum;
        }
        else
        {
            const auto colon = item.find(':', dash);
            const std::string hi =
                item.substr(dash + 1, colon == std::string::npos ? std::string::npos : colon - dash - 1);
            if (!ParseInto(item.substr(0, dash), r.minimum) || !ParseInto(hi, r.maximum))
                return false;
            if (colon != std::string::npos && !ParseInto(item.substr(colon + 1), r.resolution))
                return false;
        }
        rates.push_back(r);
    }
    return !rates.empty();
}

bool ApplyOption(DeviceProfile& profile, const std::string& key, const std::string& value)
{
    if (key == "serial")
        return !value.empty() && value.size() <= 126 && (profile.serial = value, true);
    if (key == "name")
        return !value.empty() && value.size() <= 126 && (profile.productName = value, true);
    if (key == "vid")
        return ParseInto(value, profile.vendorId);
    if (key == "pid")
        return ParseInto(value, profile.productId);
    if (key == "version")
    {
        const auto parts = Split(value, '.');
        if (parts.empty() || parts.size() > 3)
            return false;
        uint16_t v[3] = {0, 0, 0};
        for (size_t i = 0; i < parts.size(); ++i)
            if (!ParseInto(parts[i], v[i]))
                return false;
        std::copy(v, v + 3, profile.version);
        return true;
    }
    if (key == "release")
    {
        uint16_t release = 0;
        return ParseInto(value, release) && (profile.release = release, true);
    }
    if (key == "bus")
        return ParseInto(value, profile.bus);
    if (key == "port")
    {
        profile.ports.clear();
        for (const auto& p : Split(value, '.'))
        {
            uint8_t n = 0;
            if (!ParseInto(p, n) || n == 0)
                return false;
            profile.ports.push_back(n);
        }
        return !profile.ports.empty() && profile.ports.size() <= 7;
    }
    if (key == "rate")
        return ParseInto(value, profile.sampleRate);
    if (key == "rates")
        return ParseRates(value, profile.rates);
    if (key == "dfu")
        return (value == "0" || value == "1") && (profile.startInDfu = value == "1", true);
    if (key == "detach_ms")
        return ParseInto(value, profile.detachMs);
    if (key == "busy_polls")
        return ParseInto(value, profile.busyPolls);
    if (key == "block")
        return ParseInto(value, profile.transferSize) && profile.transferSize > 0;
    if (key == "comm_delay_ms")
        return ParseInto(value, profile.commDelayMs);
    if (key == "screen")
    {
        const auto parts = Split(value, 'x');
        return parts.size() == 2 && ParseInto(parts[0], profile.screenWidth) &&
               ParseInto(parts[1], profile.screenHeight) && profile.screenWidth > 1 &&
               profile.screenHeight > 1;
    }
    return false;
}
} // namespace

bool ConfigReader::IsKnownModel(const std::string& model)
{
    for (const char* m : kModels)
        if (model == m)
            return true;
    return false;
}

bool ConfigReader::Read(const std::string& text, std::vector<DeviceProfile>& profiles, std::string& error)
{
    std::vector<DeviceProfile> read;
    std::string cleaned;
    for (const auto& line : Split(text, '\n'))
    {
        cleaned += line.substr(0, line.find('#'));
        cleaned += ';';
    }
    for (auto entry : Split(cleaned, ';'))
    {
        for (char& c : entry)
            if (c == ',' || c == '\t' || c == '\r')
                c = ' ';
        std::istringstream words(entry);
        std::string word;
        if (!(words >> word))
            continue;
        DeviceProfile profile;
        profile.model = word;
        if (!IsKnownModel(word))
        {
            error = "unknown model '" + word + "'";
            return false;
        }
        while (words >> word)
        {
            const auto eq = word.find('=');
            if (eq == std::string::npos || !ApplyOption(profile, word.substr(0, eq), word.substr(eq + 1)))
            {
                error = "bad option '" + word + "' for " + profile.model;
                return false;
            }
        }
        read.push_back(profile);
    }
    profiles.insert(profiles.end(), read.begin(), read.end());
    return true;
}

} // namespace Corvane::DevSim
