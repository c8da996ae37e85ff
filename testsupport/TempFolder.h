#pragma once

#include <filesystem>
#include <string>

namespace Corvane::Testing
{

// A fresh folder under the system's temporary folder for one test's files, removed with all it
// holds when the test is done. Asked to, it stands in for the system root (SONICLOOM_ROOT) while
// it lives, so that the standard folders the code reaches lie inside it.
class TempFolder
{
public:
    enum class AsRoot
    {
        No,
        Yes
    };

    // The tag starts the folder's name, for whoever looks into the temporary folder.
    explicit TempFolder(const std::string& tag = "sl-test", AsRoot asRoot = AsRoot::No);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // The full path of a name inside the folder ("a/b.xml"); nothing is made.
    std::string Path(const std::string& name) const;
    // Writes the file (making the folders on its way) and gives its full path.
    std::string Write(const std::string& name, const std::string& content) const;
    // The whole content of a file in the folder ("" when it cannot be read).
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path root;
    bool isSystemRoot = false;
    bool hadSystemRoot = false;
    std::string previousSystemRoot;
};

} // namespace Corvane::Testing
