#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

namespace Corvane
{

// A product or firmware version: three numbers ordered lexicographically, compared against
// minimum versions of devices and software.
struct Version
{
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;

    friend bool operator<(const Version& a, const Version& b)
    {
        return std::tie(a.major, a.minor, a.patch) < std::tie(b.major, b.minor, b.patch);
    }
    friend bool operator>(const Version& a, const Version& b) { return b < a; }
    friend bool operator<=(const Version& a, const Version& b) { return !(b < a); }
    friend bool operator>=(const Version& a, const Version& b) { return !(a < b); }
    friend bool operator==(const Version& a, const Version& b)
    {
        return a.major == b.major && a.minor == b.minor && a.patch == b.patch;
    }
    friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }
};

// "1.2.3" to a Version; missing parts are 0, parts beyond the third are ignored (and logged).
Version ParseVersion(std::string_view text);

} // namespace Corvane
