#pragma once

// Process-level helpers: where the running binary lies, reading text files line by line,
// naming threads, whether the process runs translated.

#include <functional>
#include <string>
#include <string_view>

namespace Corvane
{

// Path of the running executable (these helpers live in a shared library, so the program is
// what tells where the product lies).
std::string GetCurrentBinaryPath();

// Calls `onLine` once per line ("\n" separated, separator excluded); logs when the file
// cannot be opened.
void ReadFileLines(const std::string& path, const std::function<void(const std::string&)>& onLine);

// Names the calling thread; Linux keeps at most 15 bytes, so longer names are cut at a
// character boundary.
void SetCurrentThreadName(std::string_view name);

// Whether the process runs translated on another processor; never on this platform.
bool IsRunningTranslated();

} // namespace Corvane
