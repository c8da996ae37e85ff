#include "slcc/src/Controller/NativeFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace Corvane::SonicLoom
{

std::optional<std::string> NativeFileChooser::ChooseFileToOpen(const std::string& title,
                                                               const std::string& folder,
                                                               const std::string& pattern)
{
    juce::FileChooser chooser(title, juce::File(folder), pattern, true);
    if (!chooser.browseForFileToOpen())
        return std::nullopt;
    return chooser.getResult().getFullPathName().toStdString();
}

std::optional<std::string> NativeFileChooser::ChooseFileToSave(const std::string& title,
                                                               const std::string& file,
                                                               const std::string& pattern)
{
    juce::FileChooser chooser(title, juce::File(file), pattern, true);
    if (!chooser.browseForFileToSave(true))
        return std::nullopt;
    return chooser.getResult().getFullPathName().toStdString();
}

std::string NativeFileChooser::GetDocumentsFolder() const
{
    // The desktop's documents folder; its usual place when the desktop names none.
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents != nullptr && *documents == '/')
        return documents;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/Documents";
}

} // namespace Corvane::SonicLoom
