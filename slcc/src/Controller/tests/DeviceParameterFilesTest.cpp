#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "slcc/src/Controller/USBParameterLoader.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using Corvane::USBParameterDescriptors;
using Corvane::USBParameterLoader;

namespace
{

std::string SourceDir()
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    return source != nullptr ? source : "";
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

// Every model folder declares its identity, and the ids of the models differ; the folder of the
// page shown without an interface declares none.
TEST(DeviceParameterFiles, EveryModelDeclaresItsIdentity)
{
    LogCapture log;
    ASSERT_FALSE(SourceDir().empty());
    std::set<std::int32_t> products;
    for (const auto& folder : std::filesystem::directory_iterator(SourceDir() + "/resources/devices"))
    {
        std::int32_t vendor = 0;
        std::int32_t product = 0;
        const std::string path = folder.path().string() + "/param.xml";
        ASSERT_TRUE(USBParameterLoader::LoadOnlyUsbIds(path, vendor, product)) << path;
        if (folder.path().filename() == "NoDevice")
        {
            // The page of no interface: ids 0, 0, never those of a model.
            EXPECT_EQ(vendor, 0) << path;
            EXPECT_EQ(product, 0) << path;
            continue;
        }
        EXPECT_EQ(vendor, 0x2F1C) << path;
        EXPECT_TRUE(products.insert(product).second) << path;

        USBParameterDescriptors set;
        EXPECT_TRUE(set.LoadDeviceParameters(path)) << path;
        EXPECT_EQ(set.GetDeviceParams().begin()->first, 100u) << path;
        EXPECT_NO_THROW(set.GetParamByName("Last Shown Firmware Version")) << path;
    }
    EXPECT_EQ(products, (std::set<std::int32_t>{44802, 44804, 44814, 44832}));
}

TEST(DeviceParameterFiles, RackModelFileLoadsWhole)
{
    LogCapture log;
    USBParameterDescriptors set;
    ASSERT_TRUE(set.LoadDeviceParameters(SourceDir() + "/resources/devices/Zentor/param.xml"));
    EXPECT_FALSE(log.Contains("[XML] Error")) << log.Text();
    EXPECT_FALSE(log.Contains("Exception loading")) << log.Text();
    EXPECT_GT(set.GetDeviceParams().size(), 6900u);
    EXPECT_EQ(set.GetParamFolderName(), "Zentor");
    for (const char* name :
         {"Matrix_PhonesR_USB32", "Matrix_SpeakersL_Analog1", "Matrix_USB32_CueR", "ClippingStates_101",
          "PresetName8", "ADATOutName16", "ImDst15", "ImSrc0", "Clipping Reset", "OutputLink_0",
          "MidiLearn_MASTER_AUX2", "MidiMixCtlWarning_STRIPFADER_3", "Immersive Channel 15 Vu"})
        EXPECT_NO_THROW(set.GetParamByName(name)) << name;
    // The preset commands compare id ranges.
    const std::uint32_t save1 = set.GetParamByName("Save1").id;
    const std::uint32_t load0 = set.GetParamByName("Load0").id;
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(set.GetParamByName("Save" + std::to_string(n)).id,
                  save1 + static_cast<std::uint32_t>(n - 1));
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(set.GetParamByName("Load" + std::to_string(n)).id, load0 + static_cast<std::uint32_t>(n));
    // The output source of an output is the firmware's source code; 240 switches it off.
    const auto& sources = set.GetParamByName("OutputSourceSelection_0").items;
    ASSERT_EQ(sources.size(), 241u);
    EXPECT_EQ(sources[64], "Analog1");
    EXPECT_EQ(sources[240], "None");
}

// The rack file in the tree is what its generator writes today.
TEST(DeviceParameterFiles, RackModelFileIsUpToDate)
{
    TempFolder folder;
    const std::string output = folder.Path("param.xml");
    const std::string script = SourceDir() + "/scripts/generate-rack-params.py";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        execlp("python3", "python3", script.c_str(), output.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(ReadAll(output) == ReadAll(SourceDir() + "/resources/devices/Zentor/param.xml"))
        << "run scripts/generate-rack-params.py";
}
