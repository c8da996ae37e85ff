#pragma once

// Path texts shared by the preset browser and the tag and playlist files: the canonical form of a
// path and the path of a file relative to the folder of another file.

#include <string>

namespace Corvane::JuceCorvaneLib
{

// With relativeToCurrentDirectory the path must exist (links, "." and ".." resolved against the
// current folder); otherwise the existing leading part is resolved and the rest normalised. A path
// that cannot be resolved comes back unchanged.
std::string CanonicalPath(const std::string& path, bool relativeToCurrentDirectory);

// The canonical path relative to the canonical folder of baseFile, without its leading separator
// unless keepLeadingSeparator. A path outside that folder comes back canonical and whole.
std::string RelativePath(const std::string& baseFile, const std::string& path, bool keepLeadingSeparator);

// Whether path lies strictly inside folder, both made canonical (the existing parts resolved).
bool IsPathInsideFolder(const std::string& path, const std::string& folder);

} // namespace Corvane::JuceCorvaneLib
