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

} // namespace Corvane
