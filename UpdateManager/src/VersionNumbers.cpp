#include "UpdateManager/src/VersionNumbers.h"

#include <mutex>
#include <vector>

namespace Corvane::UpdateManager
{
namespace
{
// Optional single sign, then decimal digits only, at most 65535; "-" negates modulo 65536.
bool ParsePart(const std::string& text, std::uint16_t& value)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    if (pos == text.size())
        return false;
    std::uint32_t number = 0;
    for (; pos < text.size(); ++pos)
    {
        if (text[pos] < '0' || text[pos] > '9')
            return false;
        number = number * 10 + static_cast<std::uint32_t>(text[pos] - '0');
        if (number > 65535)
            return false;
    }
    value = static_cast<std::uint16_t>(negative ? (65536 - number) & 0xFFFF : number);
    return true;
}

std::mutex& OsVersionLock()
{
    static std::mutex lock;
    return lock;
}
std::string& OsVersion()
{
    static std::string version;
    return version;
}
} // namespace

std::uint64_t ParseVersion(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text)
    {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() < 2)
        return 0;
    std::uint64_t result = 0;
    for (std::size_t i = 0; i < 4 && i < parts.size(); ++i)
    {
        std::uint16_t value = 0;
        if (!ParsePart(parts[i], value))
            return 0;
        result |= static_cast<std::uint64_t>(value) << (48 - 16 * i);
    }
    return result;
}

std::string GetOperatingSystemVersion()
{
    std::lock_guard<std::mutex> lock(OsVersionLock());
    return OsVersion();
}

void SetOperatingSystemVersion(const std::string& version)
{
    std::lock_guard<std::mutex> lock(OsVersionLock());
    OsVersion() = version;
}

} // namespace Corvane::UpdateManager
