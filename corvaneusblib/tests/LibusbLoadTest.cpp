#include "corvaneusblib/src/libusb_wrapper/Libusb.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using Corvane::Testing::LogCapture;
using Corvane::USB::Libusb;

namespace
{

// A program folder of our own, with the test library placed where a case wants it.
class ProgramFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("sl_usb_prog_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "Shared");
        // Keeps the resource search out of the real system folders.
        ::setenv("SONICLOOM_ROOT", (folder / "root").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("SONICLOOM_ROOT");
        fs::remove_all(folder);
    }
    void PlaceLibrary(const fs::path& at) { fs::create_symlink(SL_USB_ENTRYPOINTS, at); }

    fs::path folder;
};

} // namespace

TEST_F(ProgramFolder, PrefersTheLibraryBesideTheProgram)
{
    LogCapture log;
    PlaceLibrary(folder / "liblibusb.so");
    fs::create_directory(folder / "Shared" / "liblibusb.so");
    Libusb binding(folder.string());
    EXPECT_TRUE(binding.IsLoaded());
    EXPECT_TRUE(log.Contains("Shared library liblibusb found at " + (folder / "liblibusb.so").string()));
    EXPECT_TRUE(log.Contains("Libusb dynamic library successfuly loaded."));
    EXPECT_EQ(binding.libusb_get_bus_number(nullptr), 20);
}

TEST_F(ProgramFolder, FallsBackToTheSharedFolder)
{
    LogCapture log;
    PlaceLibrary(folder / "Shared" / "liblibusb.so");
    Libusb binding(folder.string());
    EXPECT_TRUE(binding.IsLoaded());
    EXPECT_TRUE(log.Contains("found at " + folder.string() + "/Shared//liblibusb.so"));
}

TEST_F(ProgramFolder, AnEntryPointMissingFromTheFileFailsAloneWhenCalled)
{
    PlaceLibrary(folder / "liblibusb.so");
    Libusb binding(folder.string());
    ASSERT_TRUE(binding.IsLoaded());
    EXPECT_THROW(binding.libusb_init_context(nullptr, nullptr, 0), std::bad_function_call);
    EXPECT_THROW(binding.parse_configuration(nullptr, nullptr, nullptr, 0, 0), std::bad_function_call);
    EXPECT_NO_THROW(binding.libusb_init(nullptr));

    // The string request is one control transfer: GET_DESCRIPTOR of a string, 1000 ms.
    uint8_t echo[12] = {};
    ASSERT_EQ(binding.libusb_get_string_descriptor(nullptr, 3, 0x0409, echo, sizeof(echo)), 12);
    uint16_t value = 0, index = 0, length = 0;
    uint32_t timeout = 0;
    std::memcpy(&value, echo + 2, 2);
    std::memcpy(&index, echo + 4, 2);
    std::memcpy(&length, echo + 6, 2);
    std::memcpy(&timeout, echo + 8, 4);
    EXPECT_EQ(echo[0], 0x80);
    EXPECT_EQ(echo[1], 6);
    EXPECT_EQ(value, 0x0303);
    EXPECT_EQ(index, 0x0409);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(timeout, 1000u);
}

TEST_F(ProgramFolder, SomethingThatCannotBeLoadedIsReported)
{
    LogCapture log;
    fs::create_directory(folder / "liblibusb.so");
    Libusb binding(folder.string());
    EXPECT_FALSE(binding.IsLoaded());
    EXPECT_TRUE(log.Contains(
        "Condition failed  => load_lib_success = LoadLibusb(lib_path)\nin file : LibusbImpl:113\n"
        "Failed to load libusb dynamic library from " +
        (folder / "liblibusb.so").string()));
    EXPECT_THROW(binding.libusb_init(nullptr), std::bad_function_call);
}

TEST_F(ProgramFolder, NoLibraryAnywhereLeavesTheProgramRunningWithoutDevices)
{
    LogCapture log;
    Libusb binding(folder.string());
    EXPECT_FALSE(binding.IsLoaded());
    EXPECT_TRUE(log.Contains("Shared library liblibusb not found."));

    Corvane::USB::LibusbWrapper::CreateLibusb(0, folder.string());
    auto installed = Corvane::USB::LibusbWrapper::GetLibusb();
    EXPECT_EQ(installed->GetType(), 1) << "the do-nothing binding stands in";
    EXPECT_TRUE(log.Contains("running without USB devices"));
    Corvane::USB::libusb_device** list = nullptr;
    EXPECT_EQ(installed->libusb_get_device_list(nullptr, &list), 0);
}

// The programs' own folder holds the system's libusb under the binding's file name.
TEST(SystemLibrary, LoadsBesideThePrograms)
{
    const char* build = std::getenv("SL_TEST_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    Libusb binding((fs::path(build) / "bin").string());
    ASSERT_TRUE(binding.IsLoaded());
    EXPECT_NO_THROW({
        binding.libusb_init(nullptr);
        binding.libusb_exit(nullptr);
    });
    EXPECT_THROW(binding.libusb_init_context(nullptr, nullptr, 0), std::bad_function_call)
        << "this libusb has no such entry point";
}
