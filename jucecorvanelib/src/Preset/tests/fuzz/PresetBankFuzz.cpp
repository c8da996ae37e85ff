// libFuzzer target for the bank reader: the input is written as a bank into a sandbox, imported
// with its files confined to the sandbox's root, and nothing may appear outside that root.

#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/PresetData.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

using namespace Corvane::JuceCorvaneLib;
namespace fs = std::filesystem;

namespace
{

struct Sandbox
{
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "sl-bank-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        root = folder / "root";
        // The user's folders (bank pictures) lie inside the root too.
        ::setenv("SONICLOOM_ROOT", (root / "sl").c_str(), 1);
    }
    ~Sandbox() { fs::remove_all(folder); }
    fs::path folder;
    fs::path root;
};

Sandbox& TheSandbox()
{
    static Sandbox sandbox;
    return sandbox;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Sandbox& sandbox = TheSandbox();
    fs::create_directories(sandbox.root);
    const fs::path bank = sandbox.folder / "bank";
    {
        std::ofstream out(bank, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<PresetData> presets;
    std::vector<PresetDataId> failed;
    try
    {
        PresetData::Import(bank.string(), presets, failed, nullptr, sandbox.root.string());
    }
    catch (const std::exception&)
    {
    }
    for (const auto& entry : fs::directory_iterator(sandbox.folder))
    {
        const std::string name = entry.path().filename().string();
        if (name != "bank" && name != "root")
            std::abort();
    }
    fs::remove_all(sandbox.root);
    return 0;
}
