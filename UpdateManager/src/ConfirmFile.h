#pragma once

#include <string>

namespace Corvane::UpdateManager
{

class Installer;

// The confirm file of a download: path + ".confirm".
std::string ConfirmPathFor(const std::string& path);

// Records the finished download's size, checksum and type beside it ("<file>.confirm").
// An empty file stands for the installer's file; an empty checksum or extension is computed.
// False when the confirm file cannot be written.
bool WriteConfirmFile(const Installer& installer, const std::string& checksum, const std::string& extension,
                      const std::string& file);

// True when the file is not empty and its size equals the recorded one; otherwise the confirm
// file is removed.
bool IsDownloadConfirmed(const std::string& file, const std::string& confirmFile);

// The extension under which a downloaded file is installed: the recorded one, else its own.
std::string GetInstallerExtension(const std::string& file);

} // namespace Corvane::UpdateManager
