#pragma once
// The agent's world for a test: a private root (user folders, IPC sockets), resources with the
// device descriptions, an "httpapi" folder with the server plug-in (and, when asked, the fake
// device-control plug-in), the simulated interfaces, and the stub control center.
#include "agent/src/ControlRizovi.h"
#include "basictools/Resources.h"
#include "corvaneusblib/tests/SimulatedBus.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class AgentFixture : public Corvane::USB::Testing::SimulatedBus
{
protected:
    void SetUp() override
    {
        SimulatedBus::SetUp();
        log.Clear();
        char pattern[] = "/tmp/slagent-XXXXXX";
        root = mkdtemp(pattern);
        setenv("SONICLOOM_ROOT", root.c_str(), 1);
        namespace fs = std::filesystem;
        folder = root + "/httpapi/";
        fs::create_directories(folder);
        fs::create_symlink(SL_SERVER_PLUGIN, folder + "libserver.so");
        fs::create_symlink(SL_FAKE_SERVICE_PLUGIN, folder + "libhttploom.so");
        const std::string resources = root + "/resources/";
        fs::create_directories(resources);
        fs::create_directory_symlink(std::string(SL_SOURCE_PATH) + "/resources/devices",
                                     resources + "devices");
        fs::create_symlink(std::string(SL_SOURCE_PATH) + "/resources/param_base.xml",
                           resources + "param_base.xml");
        CSingleton<Corvane::Resources>::getInstance()->SetResourcesFolder(resources);

        record = root + "/stub.log";
        setenv("STUB_RECORD", record.c_str(), 1);
        unsetenv("STUB_IGNORE_TERM");
        unsetenv("STUB_SWITCH_FAILS");
        Corvane::ControlRizoviSettings settings;
        settings.program = SL_STUB_CONTROL_CENTER;
        settings.stopGrace = std::chrono::milliseconds(2000);
        Corvane::SetControlRizoviSettings(settings);
    }

    void TearDown() override
    {
        // A stub left running by a failed test must not outlive it.
        Corvane::KillControlRizovi();
        std::filesystem::remove_all(root);
        SimulatedBus::TearDown();
    }

    void WriteConfig(const std::string& text) { std::ofstream(folder + "config.json") << text; }
    std::string ReadConfigText() const { return ReadFile(folder + "config.json"); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string Record() const { return ReadFile(record); }
    bool RecordHas(const std::string& line, std::size_t times = 1) const
    {
        return WaitFor([&] { return Occurrences(Record(), line + "\n") >= times; });
    }
    static std::size_t Occurrences(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    Corvane::Testing::LogCapture log;
    std::string root;
    std::string folder;
    std::string record;
};
