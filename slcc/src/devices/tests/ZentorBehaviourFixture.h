#pragma once

#include "basictools/Resources.h"
#include "logging/CSingleton.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "slcc/src/devices/IZentorBehaviourHost.h"
#include "slcc/src/devices/StateRegistration.h"
#include "slcc/src/devices/ZentorBehaviourTables.h"
#include "slcc/src/devices/ZentorSpecialUpdates.h"
#include "slcc/src/devices/ZentorStateHandlers.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace ZentorBehaviourTest
{

using namespace Corvane;
using namespace Corvane::SonicLoom;
using namespace Corvane::SonicLoom::SlZentor;

// Plays the controller: stores posts in the parameter set as the GUI thread would, and records
// every post, device write and follow-up call in order.
class RecordingHost : public IZentorBehaviourHost
{
public:
    enum class Kind
    {
        Post,
        Forward,
        Sync,
        Text,
        TextSync
    };
    struct Posted
    {
        Kind kind;
        std::uint32_t id;
        float value;
        std::string text;
    };
    struct Written
    {
        std::uint16_t index;
        std::uint16_t subIndex;
        std::uint16_t word;
        std::uint8_t block;
    };
    struct TextWritten
    {
        std::uint16_t index;
        std::string text;
        std::uint8_t block;
    };
    struct MixCheck
    {
        std::uint32_t id;
        int code;
        int channelsPerBank;
        bool force;
    };

    explicit RecordingHost(USBParameterDescriptors& set_) : set(set_) {}

    USBParameterDescriptors& Parameters() override { return set; }
    IStateHandler* FindHandler(std::uint8_t stateId) override
    {
        for (IStateHandler* handler : handlers)
            if (handler->GetStateId() == stateId)
                return handler;
        return nullptr;
    }
    bool IsRecentlySet(std::uint32_t id) override
    {
        std::lock_guard lock(mutex);
        return recent.count(id) != 0;
    }
    void MarkRecentlySet(std::uint32_t id) override
    {
        std::lock_guard lock(mutex);
        recent.insert(id);
        marks.push_back(id);
    }
    void Post(std::uint32_t id, float value) override { Store(Kind::Post, id, value); }
    void PostAndForward(std::uint32_t id, float value) override { Store(Kind::Forward, id, value); }
    void PostSync(std::uint32_t id, float value) override { Store(Kind::Sync, id, value); }
    void PostText(std::uint32_t id, const std::string& bytes) override { StoreText(Kind::Text, id, bytes); }
    void PostTextSync(std::uint32_t id, const std::string& bytes) override
    {
        StoreText(Kind::TextSync, id, bytes);
    }
    void WriteWord(std::uint16_t index, std::uint16_t subIndex, std::uint16_t word,
                   std::uint8_t block) override
    {
        std::lock_guard lock(mutex);
        writes.push_back({index, subIndex, word, block});
    }
    void WriteText(std::uint16_t index, const std::string& text, std::uint8_t block) override
    {
        std::lock_guard lock(mutex);
        texts.push_back({index, text, block});
        calls.push_back("WriteText");
    }
    void UpdateCurrentInputTypes() override { Call("UpdateCurrentInputTypes"); }
    void UpdateMidiLearnState(float word) override
    {
        std::lock_guard lock(mutex);
        learnStates.push_back(word);
    }
    void CheckMidiMixControl(std::uint32_t id, int code, int channelsPerBank, bool force) override
    {
        std::lock_guard lock(mutex);
        mixChecks.push_back({id, code, channelsPerBank, force});
    }
    void UpdateDeviceCombo() override { Call("UpdateDeviceCombo"); }
    void Pause(std::chrono::milliseconds period) override { Call("Pause " + std::to_string(period.count())); }
    std::vector<std::string> MidiLearnStripKinds() override
    {
        return {"FADER", "PAN", "MUTE", "SOLO", "AUX1", "AUX2", "AUX3", "AUX4"};
    }

    // Everything posted to one parameter, in order.
    std::vector<Posted> PostsTo(std::uint32_t id) const
    {
        std::vector<Posted> found;
        for (const Posted& p : posts)
            if (p.id == id)
                found.push_back(p);
        return found;
    }

    void Forget()
    {
        posts.clear();
        writes.clear();
        texts.clear();
        marks.clear();
        calls.clear();
        learnStates.clear();
        mixChecks.clear();
    }

    // Off where the parameter set stands for one only the GUI thread writes.
    bool storePosts = true;
    std::vector<IStateHandler*> handlers;
    std::set<std::uint32_t> recent;
    std::vector<Posted> posts;
    std::vector<Written> writes;
    std::vector<TextWritten> texts;
    std::vector<std::uint32_t> marks;
    std::vector<std::string> calls;
    std::vector<float> learnStates;
    std::vector<MixCheck> mixChecks;

private:
    void Store(Kind kind, std::uint32_t id, float value)
    {
        std::lock_guard lock(mutex);
        posts.push_back({kind, id, value, {}});
        if (storePosts)
            set.SetParamValue(id, false, value);
    }
    void StoreText(Kind kind, std::uint32_t id, const std::string& bytes)
    {
        std::lock_guard lock(mutex);
        posts.push_back({kind, id, 0.0f, bytes});
        if (storePosts)
            set.SetParamValue(id, bytes, false);
    }
    void Call(const std::string& what)
    {
        std::lock_guard lock(mutex);
        calls.push_back(what);
    }

    USBParameterDescriptors& set;
    std::mutex mutex;
};

// A parameter set of the few descriptions a test names, the four block mirrors, and registrations
// that run the behaviours by number as the rack controller's do.
class BehaviourFixture : public ::testing::Test
{
protected:
    // `descriptions`: <param> elements of the device's internal section.
    void Load(const std::string& descriptions)
    {
        log.Clear();
        folder.Write("param_base.xml", R"(<rootnode><internal><param name="BASE_Dummy" paramid="1"/>)"
                                       R"(</internal></rootnode>)");
        const std::string path = folder.Write("devices/R/param.xml", "<rootnode><internal>" + descriptions +
                                                                         "</internal></rootnode>");
        CSingleton<Corvane::Resources>::getInstance()->SetResourcesFolder(folder.Root().string() + "/");
        ASSERT_TRUE(set.LoadBaseParameters());
        ASSERT_TRUE(set.LoadDeviceParameters(path));
        tables.Fill();
        host.handlers = {&volatiles, &main, &names, &globals};
    }

    template <class Handler, bool getEnabled = true>
    typename Handler::PHandler_t Add(Handler& handler, const std::string& name, int index, int subIndex,
                                     int get, int setBehaviour)
    {
        using PHandler = typename Handler::PHandler_t;
        DoAddParameter<Handler, getEnabled, true>(
            handler, set, name, index, subIndex, [this, get](PHandler r) { updates.RunGet(get, View(*r)); },
            [this, setBehaviour](PHandler r) { updates.RunSet(setBehaviour, View(*r)); });
        return &handler.records.back();
    }

    template <class Record> static ZentorBehaviourRecord View(Record& record)
    {
        return ZentorBehaviourRecord{&record.params, &record.accessors, Record::kStateId, Record::kShift,
                                     Record::kIndexCount};
    }

    const SUSBParameterInfo& P(const std::string& name) { return set.GetParamByName(name); }
    std::uint32_t Id(const std::string& name) { return P(name).id; }
    float Stored(const std::string& name) { return P(name).value.GetFloat(); }
    void SetValue(const std::string& name, float value) { set.SetParamValue(Id(name), false, value); }
    void SetText(const std::string& name, const std::string& text)
    {
        set.SetParamValue(Id(name), text, false);
    }

    // A word of a block as the device holds it, without running any behaviour.
    template <class Handler> void Poke(Handler& handler, int index, int subIndex, std::uint16_t word)
    {
        StateAccessor::WriteWord(handler.GetStateData(), index, subIndex, word,
                                 std::remove_pointer_t<typename Handler::PHandler_t>::kShift);
    }

    Corvane::Testing::LogCapture log;
    Corvane::Testing::TempFolder folder;
    USBParameterDescriptors set;
    ZentorBehaviourTables tables;
    RecordingHost host{set};
    ZentorSpecialUpdates updates{host, tables};
    VolatilesStateHandler volatiles;
    MainStateHandler main;
    NamesStateHandler names;
    GlobalsStateHandler globals;
};

} // namespace ZentorBehaviourTest
