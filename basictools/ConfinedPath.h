#pragma once

// The one way a name that comes from outside (a preset, pack or bank name, a file path carried by
// a bank, a download name) becomes a path: it is confined to the folder it is meant for, so that
// no separator, "..", absolute path or planted link can lead a file operation elsewhere.

#include <optional>
#include <string>
#include <string_view>

namespace Corvane
{

// One plain path component: not empty, no "/", "\" or NUL, not "." or "..".
bool IsPlainPathComponent(std::string_view name);

// folder + "/" + name when the name is one plain component and the joined path is no link;
// nothing otherwise.
std::optional<std::string> ConfineName(const std::string& folder, std::string_view name);

// folder + "/" + relative when the relative path is made of plain components joined by "/" and
// nothing already present on the way below the folder (the last component included) is a link;
// nothing otherwise (absolute paths, "..", empty components, links).
std::optional<std::string> ConfineRelativePath(const std::string& folder, std::string_view relative);

// A path that must lie below the folder once made canonical: an absolute path, or one relative to
// the folder, with "." and ".." resolved in its text. The result is the folder (as given) joined
// with the remaining components when they stay below the folder and none of them that exists is a
// link; nothing otherwise (paths elsewhere, ".." escapes, the folder itself, links).
std::optional<std::string> ConfinePathUnder(const std::string& folder, const std::string& path);

} // namespace Corvane
