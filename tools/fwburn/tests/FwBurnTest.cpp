// The burner as a program: packages written onto the simulated interfaces, which the program
// loads as its USB library from beside itself.

#include "ziptool/src/ZipFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

struct Outcome
{
    int status = -1;
    std::string output;
};

class FwBurnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string model = (fs::temp_directory_path() / "sl_fwburn_XXXXXX").string();
        ASSERT_NE(mkdtemp(model.data()), nullptr);
        root = model;
        tmp = root / "tmp";
        fs::create_directories(tmp);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(root, error);
    }

    fs::path Package(const std::map<std::string, std::string>& files) const
    {
        Corvane::ZipFile zip;
        for (const auto& [name, content] : files)
        {
            std::istringstream data(content);
            zip.AddFile(name, data);
        }
        const fs::path path = root / "package.zip";
        std::ofstream out(path, std::ios::binary);
        out << zip;
        return path;
    }

    Outcome Burn(const std::string& devices, const std::string& productId, const fs::path& package) const
    {
        const fs::path log = root / "output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> environment = {"DEVSIM_DEVICES=" + devices, "TMPDIR=" + tmp.string(),
                                                "DISPLAY=", "HOME=" + root.string()};
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = SL_FWBURN;
        std::string id = productId;
        std::string path = package.string();
        char* argv[] = {program.data(), id.data(), path.data(), nullptr};
        pid_t child = 0;
        Outcome outcome;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0)
        {
            int status = 0;
            waitpid(child, &status, 0);
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream in(log);
        outcome.output.assign(std::istreambuf_iterator<char>(in), {});
        return outcome;
    }

    size_t Leftovers() const { return static_cast<size_t>(std::distance(fs::directory_iterator(tmp), {})); }

    fs::path root;
    fs::path tmp;
};

const std::string Description = R"({"productid": "0x1a2b", "images": [
    {"image_num": 3, "file_name": "c.bin", "kind": "FW"},
    {"image_num": 1, "file_name": "a.bin", "kind": "FW"},
    {"image_num": 2, "file_name": "b.bin", "kind": "FW"}]})";

TEST_F(FwBurnTest, ImagesBurnedInImageOrder)
{
    const auto package = Package({{"info.json", Description},
                                  {"a.bin", std::string(1500, 'a')},
                                  {"b.bin", std::string(2500, 'b')},
                                  {"c.bin", std::string(700, 'c')}});
    const Outcome outcome = Burn("sl4 pid=0x1a2b detach_ms=20", "6699", package);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("Unzip and load images OK."), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("Firmware download successful for device "), std::string::npos)
        << outcome.output;
    const auto a = outcome.output.find("a.bin) to device");
    const auto b = outcome.output.find("b.bin) to device");
    const auto c = outcome.output.find("c.bin) to device");
    ASSERT_NE(c, std::string::npos) << outcome.output;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(Leftovers(), 0u) << "the extraction folder is gone";
}

TEST_F(FwBurnTest, PackagesThatCannotBeBurned)
{
    struct Case
    {
        const char* what;
        std::string devices;
        std::string productId;
        std::map<std::string, std::string> files;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"missing image",
         "sl4 pid=6699",
         "0x1a2b",
         {{"info.json", Description}, {"a.bin", "A"}, {"c.bin", "C"}},
         11,
         "Missing update image file: b.bin"},
        {"no image for the device",
         "sl4",
         "44804",
         {{"info.json", R"({"images": [{"productid": "0x1a2b", "file_name": "a.bin"}]})"}, {"a.bin", "A"}},
         6,
         "There is not images that match the device PID in the FW file."},
        {"no device",
         "",
         "6699",
         {{"info.json", Description}, {"a.bin", "A"}, {"b.bin", "B"}, {"c.bin", "C"}},
         14,
         "Error. The device manager hasn't been created or the device hasn't been found."},
    };
    for (const Case& c : cases)
    {
        const Outcome outcome = Burn(c.devices, c.productId, Package(c.files));
        EXPECT_EQ(outcome.status, c.status) << c.what << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.logged), std::string::npos) << c.what << "\n" << outcome.output;
        EXPECT_EQ(Leftovers(), 0u) << c.what;
    }
}

} // namespace
