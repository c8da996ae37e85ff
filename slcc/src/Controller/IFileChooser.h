#pragma once

#include <optional>
#include <string>

namespace Corvane::SonicLoom
{

// The native file choosers of the control center behind a small interface, so that tests can
// answer them. Both are modal and run on the GUI thread.
class IFileChooser
{
public:
    virtual ~IFileChooser() = default;

    // One existing file to read, starting in `folder`; the chosen file's full path, none when the
    // user cancels. `pattern` is a wildcard such as "*.slp".
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder,
                                                        const std::string& pattern) = 0;
    // A file to write, proposing `file` and asking before an existing one is overwritten.
    virtual std::optional<std::string> ChooseFileToSave(const std::string& title, const std::string& file,
                                                        const std::string& pattern) = 0;
    // The user's documents folder, where the choosers start.
    virtual std::string GetDocumentsFolder() const = 0;
};

} // namespace Corvane::SonicLoom
