#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Corvane
{

// Writes a whole file so that a crash or a full disk never leaves it half-written: the content
// goes to a temporary file in the same folder, is flushed to disk and then renamed over the
// target. False (and the old file untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view content);

// The same, and before the rename `check` is given the written temporary file's path: a false
// answer (or an exception) removes the temporary and leaves the target untouched.
bool WriteFileAtomically(const std::string& path, std::string_view content,
                         const std::function<bool(const std::string& temporary)>& check);

} // namespace Corvane
