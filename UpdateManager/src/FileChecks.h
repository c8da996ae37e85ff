#pragma once

#include <cstdint>
#include <string>

namespace Corvane::UpdateManager
{

// Size of a regular file; 0 for a missing path, a folder or any error. Never throws.
std::uint64_t GetFileSize(const std::string& path);

// Lower-case hexadecimal MD5 of the file's bytes; empty when the path does not exist.
std::string ComputeFileMd5(const std::string& path);

} // namespace Corvane::UpdateManager
