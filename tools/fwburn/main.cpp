// Writes a firmware package, or a raw ".bin" image, into the first connected interface with
// the given product id, as the control center's firmware thread does, and logs the run on
// the console.
//
//   fwburn [--retry] <product id> <package or image.bin>
//
// The exit status is the update's result code (0 on success).

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "devicelib/FwUpdate/CorvaneUpdater.h"
#include "devicelib/FwUpdate/PackageReader.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "logging/CLog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace
{

// The console shows the update's own categories from "notice" on; the configuration lives only
// as long as Init reads it.
void StartLogging()
{
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "fwburn-XXXXXX").string();
    if (error || mkdtemp(folder.data()) == nullptr)
        return;
    const std::string conf = folder + "/log.conf";
    {
        std::ofstream out(conf);
        out << "LogInRelease 1\nLogOutputColors 0\n";
        for (const char* category :
             {"usb", "usb.update", "usb.update.progression", "update.readinfo", "dfu", "manager"})
            out << category << " notice\n";
    }
    CSingleton<CLog>::getInstance()->Init(conf, std::string(), false, false);
    std::filesystem::remove_all(folder, error);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace Corvane;
    int first = 1;
    bool retry = false;
    if (argc > first && std::string(argv[first]) == "--retry")
    {
        retry = true;
        ++first;
    }
    if (argc - first != 2)
    {
        std::cerr << "usage: fwburn [--retry] <product id> <package or image.bin>\n";
        return 2;
    }
    int productId = 0;
    try
    {
        productId = FwUpdate::ParseProductId(argv[first]);
    }
    catch (const std::exception&)
    {
        std::cerr << "fwburn: not a product id: " << argv[first] << '\n';
        return 2;
    }
    const std::string path = argv[first + 1];
    StartLogging();

    int32_t result = FwUpdate::GenericError;
    try
    {
        USB::UniqueDeviceIdentifier device;
        device.pid = productId;
        FwUpdate::CorvaneUpdater updater;
        updater.retryEnabled = retry;
        const auto dot = path.find_last_of('.');
        if (dot != std::string::npos && path.substr(dot) == ".bin")
            result = updater.UpdateWithDfu(device, path, nullptr);
        else
            result = updater.Burn(device, path, nullptr, false);
    }
    catch (const std::exception& error)
    {
        std::cerr << "fwburn: " << error.what() << '\n';
    }
    CLog::Flush();
    if (result != FwUpdate::UpdateOk)
        std::cerr << "fwburn: " << FwUpdate::UpdateResultText(result) << " (" << result << ")\n";
    return result;
}
