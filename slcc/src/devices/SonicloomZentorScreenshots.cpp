// The rack controller's preset names and screenshots of the device's display.
#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "basictools/StandardFolders.h"
#include "devicelib/GenericUsbDevice.h"
#include "devicelib/SLSSDevice.h"
#include "jucecorvanelib/src/EncodeArgbPng.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace Corvane::SonicLoom::SlZentor
{
namespace
{
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

// Creates a new file for writing without following a link and without replacing anything: the
// name with "_1", "_2"... appended before the extension when it is taken. -1 when none could be made.
int CreateExclusive(const std::string& folder, const std::string& stem, const std::string& extension,
                    std::string& path)
{
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        path = folder + stem + (attempt == 0 ? std::string() : "_" + std::to_string(attempt)) + extension;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

// ---- presets and screenshots ----

void SonicloomZentorStateController::CopyCurrentPresetName(int changedId)
{
    const int slot = static_cast<int>(StoredValue("CurrentPreset"));
    if (slot < 1 || slot > 8)
        return;
    const std::uint32_t slotName = IdOf("PresetName" + std::to_string(slot));
    const std::string current = StoredText(IdOf("CurrentPresetName"));
    if (StoredText(slotName) == current)
        return;
    PostTextSync(slotName, current);
    MarkRecentlySet(changedId);
    // The slot's handler reads and writes its block, which the poll thread rewrites meanwhile.
    const auto lock = LockProtocol();
    for (IStateHandler* handler : stateHandlers)
        handler->OnParamChanged(static_cast<int>(slotName));
}

void SonicloomZentorStateController::TakeScreenshot()
{
    DeviceScreenshot shot;
    if (!ReceiveScreenshot(shot))
        return;
    const std::string png = JuceCorvaneLib::EncodeArgbPng(shot.width, shot.height, shot.pixels);

    std::string folder;
    if (!GetStandardFolderPath(StandardFolder::kDownloads, folder))
        return;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::string path;
    const int fd = CreateExclusive(folder, "slcc_screenshot_" + LocalTimeStamp(), ".png", path);
    if (fd < 0)
    {
        WriteLog("state", ELogLevel::Warning, "Cannot create the screenshot file in ", folder);
        return;
    }
    const bool written = WriteAll(fd, png.data(), png.size());
    ::close(fd);
    if (!written)
        WriteLog("state", ELogLevel::Warning, "Cannot write the screenshot file ", path);
}

} // namespace Corvane::SonicLoom::SlZentor
