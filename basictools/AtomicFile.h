#pragma once

#include <string>
#include <string_view>

namespace Corvane
{

// Writes a whole file so that a crash or a full disk never leaves it half-written: the content
// goes to a temporary file in the same folder, is flushed to disk and then renamed over the
// target. False (and the old file untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view content);

} // namespace Corvane
