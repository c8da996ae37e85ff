#pragma once

// Pure text operations on POSIX paths ("/" separated), used by the resource lookup,
// the logging configuration and the file browsers.

#include <string>

namespace Corvane::stlutils
{

// Trailing "/" and "\" removed, then everything before the last "/" ("/a/b/" gives "/a").
std::string get_parent_folder(const std::string& path);
// Text after the last "/" (empty when the path ends with "/").
std::string get_file_name(const std::string& path);
// Path without the extension of its last component ("dir/a.b.c" gives "dir/a.b").
std::string remove_extension(const std::string& path);
// ".ext" of the last component, dot included; the whole path when it has none.
std::string get_extension(std::string path);

} // namespace Corvane::stlutils
