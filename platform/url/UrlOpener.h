#pragma once

#include "platform/process/ICommandRunner.h"

#include <memory>
#include <string_view>

namespace Corvane
{

// Opens web addresses and local files with the desktop's default application (xdg-open,
// started from an argument vector, never through a shell). Only http, https and mailto
// addresses and absolute file paths are handed on; anything else is logged and refused.
class UrlOpener
{
public:
    explicit UrlOpener(std::shared_ptr<ICommandRunner> runner);

    // True when xdg-open was started for the address and reported success.
    bool OpenUrl(std::string_view url) const;
    bool OpenFile(std::string_view absolutePath) const;

    // An http, https or mailto address (scheme in any case) with something after the scheme.
    static bool IsOpenableUrl(std::string_view url);

    // The process's opener, over the real command runner unless a test replaced it.
    static std::shared_ptr<UrlOpener> Shared();
    static void SetShared(std::shared_ptr<UrlOpener> opener);

private:
    bool Open(std::string_view target) const;

    std::shared_ptr<ICommandRunner> runner;
};

} // namespace Corvane
