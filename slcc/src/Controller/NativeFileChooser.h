#pragma once

#include "slcc/src/Controller/IFileChooser.h"

namespace Corvane::SonicLoom
{

// The desktop's own file dialogs, shown modally on the GUI thread.
class NativeFileChooser : public IFileChooser
{
public:
    std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder,
                                                const std::string& pattern) override;
    std::optional<std::string> ChooseFileToSave(const std::string& title, const std::string& file,
                                                const std::string& pattern) override;
    std::string GetDocumentsFolder() const override;
};

} // namespace Corvane::SonicLoom
