// Reads the #include lines of every product source file and checks them against the table of
// floors below: what each folder may include. A folder without a row fails too, so a new folder
// gets its row when it arrives. Tests, benchmarks and fuzz targets are not product code and are
// not checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// One floor: the files under `folder` (the longest matching row wins) may include the project
// paths that start with one of `allowed`, except those that start with one of `denied`, and the
// framework's (JUCE) headers only when `juce` is set.
struct Floor
{
    std::string folder;
    std::vector<std::string> allowed;
    std::vector<std::string> denied;
    bool juce;
};

// The core libraries. Every floor above may include them.
const std::vector<std::string> kCore = {"logging/", "basictools/"};

std::vector<std::string> With(std::vector<std::string> more)
{
    more.insert(more.end(), kCore.begin(), kCore.end());
    return more;
}

// The state controllers stand below the device controller: they see it only through
// IStateControllerOwner, never through these headers of slcccontroller.
const std::vector<std::string> kControllerHeaders = {"slcc/src/Controller/SonicloomController",
                                                     "slcc/src/Controller/GuiThreadHandOff",
                                                     "slcc/src/Controller/CallInGuiThreadMessage",
                                                     "slcc/src/Controller/IPreferences",
                                                     "slcc/src/Controller/Preferences",
                                                     "slcc/src/Controller/LoadOnlyPreferences"};

const std::vector<Floor>& Floors()
{
    static const std::vector<Floor> floors = {
        // The standard folders and path texts log nothing: logging stands on them alone.
        {"logging/",
         {"logging/", "basictools/StandardFolders.h", "basictools/stlutils/PathUtils.h"},
         {},
         false},
        {"basictools/", With({}), {}, false},
        // What the tests share; the floors above list it nowhere, so no product file includes it.
        {"testsupport/", With({"testsupport/"}), {}, false},
        {"localization/", With({"localization/"}), {}, false},
        {"ziptool/", With({"ziptool/"}), {}, false},
        {"platform/", With({"platform/"}), {}, false},
        {"corvaneusblib/", With({"corvaneusblib/", "platform/"}), {}, false},
        {"devicelib/", With({"devicelib/", "corvaneusblib/", "platform/"}), {}, false},
        {"ipc/", With({"ipc/", "corvaneusblib/", "platform/"}), {}, false},
        {"signalprocessing/", With({"signalprocessing/"}), {}, false},
        // The HTTP server knows nothing of the product.
        {"server/", {"server/"}, {}, false},
        // The API core sees the device only through its port (DeviceAccess), never the model.
        {"httploom/api/", With({"httploom/api/"}), {}, false},
        {"httploom/", With({"httploom/", "server/", "devicelib/", "corvaneusblib/"}), {}, false},
        {"UpdateManager/", With({"UpdateManager/", "ziptool/", "platform/", "localization/"}), {}, false},
        // The UI library: the declarative core and its helpers, the drawing, presets and their browser.
        {"jucecorvanelib/src/graphics/", With({"jucecorvanelib/", "localization/", "platform/"}), {}, true},
        {"jucecorvanelib/src/Preset/",
         With({"jucecorvanelib/", "localization/", "ziptool/", "platform/"}),
         {},
         true},
        {"jucecorvanelib/src/PresetBrowser/",
         With({"jucecorvanelib/", "localization/", "ziptool/", "platform/"}),
         {},
         true},
        {"jucecorvanelib/", With({"jucecorvanelib/", "localization/", "platform/"}), {}, true},
        {"slcc/src/devices/",
         With({"slcc/src/devices/", "slcc/src/Controller/", "jucecorvanelib/src/EncodeArgbPng.h",
               "jucecorvanelib/src/DeclarativeUI/", "jucecorvanelib/src/Utils/", "devicelib/",
               "corvaneusblib/", "platform/", "localization/"}),
         kControllerHeaders, false},
        {"slcc/src/Controller/",
         With({"slcc/src/Controller/", "slcc/src/devices/IDeviceStateController.h", "ipc/",
               "slcc/src/devices/StateControllerFactory.h",
               "jucecorvanelib/src/DeclarativeUI/", "jucecorvanelib/src/Utils/", "devicelib/",
               "corvaneusblib/", "platform/", "localization/"}),
         {},
         true},
        {"slcc/",
         With({"slcc/", "jucecorvanelib/", "UpdateManager/", "ipc/", "devicelib/", "corvaneusblib/",
               "platform/", "localization/", "ziptool/", "signalprocessing/"}),
         {},
         true},
        {"agent/",
         With({"agent/", "slcc/src/Controller/", "slcc/src/devices/", "ipc/", "server/include/", "devicelib/",
               "corvaneusblib/", "platform/", "localization/"}),
         {},
         true},
        {"updater/",
         With({"updater/", "UpdateManager/", "ziptool/", "platform/", "localization/"}),
         {},
         true},
        // The simulated interfaces stand in for the USB library's C interface: nothing of the product.
        {"tools/devsim/", {"tools/devsim/"}, {}, false},
        // The other tools drive whatever they exercise.
        {"tools/",
         With({"tools/", "devicelib/", "corvaneusblib/", "httploom/", "server/", "platform/",
               "jucecorvanelib/", "localization/", "ziptool/", "ipc/", "UpdateManager/", "slcc/",
               "signalprocessing/"}),
         {},
         true},
    };
    return floors;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

const Floor* FloorOf(const std::string& path)
{
    const Floor* best = nullptr;
    for (const Floor& floor : Floors())
        if (StartsWith(path, floor.folder) && (best == nullptr || floor.folder.size() > best->folder.size()))
            best = &floor;
    return best;
}

bool IsProductSource(const std::string& path)
{
    for (const char* part : {"/tests/", "/benchmarks/", "/fuzz/"})
        if (path.find(part) != std::string::npos)
            return false;
    const std::string extension = fs::path(path).extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".c";
}

// A quoted include names a project path from the top of the tree; a bare name is the file's neighbour.
bool IsProjectPath(const std::string& target)
{
    return target.find('/') != std::string::npos;
}

// "" when the include is allowed, otherwise why not.
std::string Check(const Floor& floor, bool quoted, const std::string& target)
{
    if (!quoted)
    {
        if (StartsWith(target, "juce_") && !floor.juce)
            return "the framework (JUCE) is not allowed here";
        return "";
    }
    if (!IsProjectPath(target))
        return "";
    for (const std::string& denied : floor.denied)
        if (StartsWith(target, denied))
            return "lies above this floor";
    for (const std::string& allowed : floor.allowed)
        if (StartsWith(target, allowed))
            return "";
    return "is not on this floor's list";
}

std::string SourceDir()
{
    const char* dir = std::getenv("SL_SOURCE_DIR");
    return dir != nullptr ? dir : "";
}

// Source files of the tree below its top folders, relative to its top, in a stable order.
std::vector<std::string> Sources(const fs::path& top)
{
    static const std::vector<std::string> kSkipped = {".git", "build",   "resources",
                                                      "docs", "scripts", "cmake"};
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it)
    {
        const std::string relative = fs::relative(it->path(), top).generic_string();
        if (it->is_directory())
        {
            const std::string name = it->path().filename().string();
            if ((it.depth() == 0 && std::find(kSkipped.begin(), kSkipped.end(), name) != kSkipped.end()) ||
                StartsWith(name, "."))
                it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && relative.find('/') != std::string::npos &&
            (extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".c"))
            files.push_back(relative);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Product source files of the tree, relative to its top, in a stable order.
std::vector<std::string> ProductSources(const fs::path& top)
{
    std::vector<std::string> files = Sources(top);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& file) { return !IsProductSource(file); }),
                files.end());
    return files;
}

// "file:line: #include ... — reason" for every include the floors do not permit.
std::vector<std::string> Violations(const fs::path& top)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const std::string& file : ProductSources(top))
    {
        const Floor* floor = FloorOf(file);
        if (floor == nullptr)
        {
            found.push_back(file + ": no floor for this folder; add a row to the table");
            continue;
        }
        std::ifstream in(top / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
        {
            std::smatch match;
            if (!std::regex_search(line, match, kInclude))
                continue;
            const std::string why = Check(*floor, match[1] == "\"", match[2]);
            if (!why.empty())
                found.push_back(file + ":" + std::to_string(number) + ": " + line + "  (" + match[2].str() +
                                " " + why + " for " + floor->folder + ")");
        }
    }
    return found;
}

TEST(IncludeFloors, EveryProductIncludeIsAllowedByItsFloor)
{
    const std::string top = SourceDir();
    ASSERT_FALSE(top.empty()) << "SL_SOURCE_DIR is not set";
    const std::vector<std::string> found = Violations(top);
    std::ostringstream text;
    for (const std::string& violation : found)
        text << violation << "\n";
    EXPECT_TRUE(found.empty()) << text.str();
}

// The table itself: a planted include of each kind is caught where it must be, and passes where it may.
TEST(IncludeFloors, TheTableRefusesWhatTheFloorsForbid)
{
    struct Case
    {
        const char* file;
        bool quoted;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"devicelib/SLDevice.cpp", false, "juce_events/juce_events.h", false},
        {"basictools/Version.cpp", true, "slcc/src/Controller/ParamValue.h", false},
        {"logging/CLog.cpp", true, "basictools/Resources.h", false},
        {"logging/CLogConfig.cpp", true, "basictools/StandardFolders.h", true},
        {"server/src/Server.cpp", true, "logging/Log.h", false},
        {"httploom/api/DeviceAccess.h", true, "devicelib/SLDevice.h", false},
        {"httploom/plugin/SlDeviceAccess.cpp", true, "devicelib/SLDevice.h", true},
        {"slcc/src/devices/FieldStateController.cpp", true, "slcc/src/Controller/SonicloomController.h",
         false},
        {"slcc/src/devices/FieldStateController.cpp", true, "slcc/src/Controller/IStateControllerOwner.h",
         true},
        {"slcc/src/devices/FieldStateController.cpp", false, "juce_graphics/juce_graphics.h", false},
        {"slcc/src/Controller/GuiThreadHandOff.cpp", false, "juce_events/juce_events.h", true},
        {"jucecorvanelib/src/DeclarativeUI/Signals.cpp", true, "slcc/src/Controller/ParamValue.h", false},
        {"signalprocessing/Levels.cpp", false, "juce_core/juce_core.h", false},
        {"tools/devsim/SimDevice.cpp", true, "corvaneusblib/src/Device.h", false},
        {"agent/src/main.cpp", true, "slcc/src/Controller/SonicloomController.h", true},
        {"devicelib/SLManager.cpp", true, "testsupport/LogCapture.h", false},
    };
    for (const Case& c : cases)
    {
        const Floor* floor = FloorOf(c.file);
        ASSERT_NE(floor, nullptr) << c.file;
        EXPECT_EQ(Check(*floor, c.quoted, c.target).empty(), c.allowed)
            << c.file << " including " << c.target;
    }
}

} // namespace

// Benchmarks have one folder name, benchmarks/, beside the tests of the code they measure.
TEST(TreeLayout, BenchmarksLiveInBenchmarksFolders)
{
    const std::string top = SourceDir();
    ASSERT_FALSE(top.empty()) << "SL_SOURCE_DIR is not set";
    static const std::regex kBenchmarkInclude(R"(^\s*#\s*include\s*<benchmark/benchmark\.h>)");
    std::vector<std::string> misplaced;
    for (const std::string& file : Sources(top))
    {
        if (file.find("/benchmarks/") != std::string::npos)
            continue;
        std::ifstream in(fs::path(top) / file);
        std::string line;
        while (std::getline(in, line))
            if (std::regex_search(line, kBenchmarkInclude))
            {
                misplaced.push_back(file);
                break;
            }
    }
    EXPECT_TRUE(misplaced.empty()) << ::testing::PrintToString(misplaced);
}
