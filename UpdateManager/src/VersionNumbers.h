#pragma once

#include <cstdint>
#include <string>

namespace Corvane::UpdateManager
{

// "a.b[.c[.d]]" as one number whose order is the version order (four 16-bit parts, the first
// in the top bits); 0 for every text that is not such a version.
std::uint64_t ParseVersion(const std::string& text);

// The running system's version text; empty when unknown (an empty text meets every range).
// There is no system query of its own here: the owner of the process may set it.
std::string GetOperatingSystemVersion();
void SetOperatingSystemVersion(const std::string& version);

} // namespace Corvane::UpdateManager
