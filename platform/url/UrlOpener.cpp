#include "platform/url/UrlOpener.h"

#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"
#include "platform/process/SpawnCommandRunner.h"

#include <array>
#include <cctype>
#include <mutex>
#include <string>

namespace Corvane
{
namespace
{

std::mutex sharedMutex;
std::shared_ptr<UrlOpener> sharedOpener;

} // namespace

UrlOpener::UrlOpener(std::shared_ptr<ICommandRunner> runner) : runner(std::move(runner)) {}

bool UrlOpener::IsOpenableUrl(std::string_view url)
{
    static constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "mailto:"};
    for (std::string_view scheme : schemes)
    {
        if (url.size() > scheme.size() && stlutils::starts_with_no_case(url, scheme))
            return true;
    }
    return false;
}

bool UrlOpener::OpenUrl(std::string_view url) const
{
    if (!IsOpenableUrl(url))
    {
        WriteLog("common", ELogLevel::Warning, "Not opening '", url,
                 "': only http, https and mailto addresses are opened");
        return false;
    }
    return Open(url);
}

bool UrlOpener::OpenFile(std::string_view absolutePath) const
{
    if (absolutePath.empty() || absolutePath.front() != '/')
    {
        WriteLog("common", ELogLevel::Warning, "Not opening '", absolutePath, "': not an absolute file path");
        return false;
    }
    return Open(absolutePath);
}

bool UrlOpener::Open(std::string_view target) const
{
    if (!runner)
        return false;
    const ICommandRunner::Result result = runner->Run({"xdg-open", std::string(target)});
    if (!result.started || result.exitStatus != 0)
    {
        WriteLog("common", ELogLevel::Error, "xdg-open failed for '", target, "' (exit status ",
                 result.exitStatus, ")");
        return false;
    }
    return true;
}

std::shared_ptr<UrlOpener> UrlOpener::Shared()
{
    std::lock_guard<std::mutex> lock(sharedMutex);
    if (!sharedOpener)
        sharedOpener = std::make_shared<UrlOpener>(std::make_shared<SpawnCommandRunner>());
    return sharedOpener;
}

void UrlOpener::SetShared(std::shared_ptr<UrlOpener> opener)
{
    std::lock_guard<std::mutex> lock(sharedMutex);
    sharedOpener = std::move(opener);
}

} // namespace Corvane
