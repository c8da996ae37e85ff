#include "ZentorBehaviourFixture.h"

#include "slcc/src/Controller/ParamValueConversions.h"

using namespace ZentorBehaviourTest;

namespace
{

// Registrations of the volatile (0), global (3) and name (2) blocks.
class BlockBehaviours : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        std::string xml =
            Value("MidiActivity") + Value("DetectsStatus") + Value("MidiLearn") + Value("ClippingStates_0") +
            Value("CurrentPreset") + Value("MIDIMIXCTLSTRIPFADER_3") + Value("MidiMixCtlChannelsPerBank") +
            Items("MidiMixCtlChannelsPerBankDiscrete", 8) + Items("FrontInput0_Detect", 4) +
            Items("FrontInput1_Detect", 4) + Value("OutReamp0_Detect") + Value("OutReamp1_Detect") +
            Value("FrontInput23_Detect") + Items("MidiMixCtlChannel_STRIPFADER_3", 16) +
            Items("MidiMixCtlType_STRIPFADER_3", 4) + Value("MidiMixCtlValue_STRIPFADER_3");
        for (const auto& [bit, name] : ActivityNames())
            xml += Items(name, 2);
        for (const char* kind : {"FADER", "PAN", "MUTE", "SOLO", "AUX1", "AUX2", "AUX3", "AUX4"})
            for (int strip = 0; strip < 8; ++strip)
                if (std::string(kind) != "FADER" || strip != 3)
                    xml += Value(std::string("MIDIMIXCTLSTRIP") + kind + "_" + std::to_string(strip));
        xml += Text("DeviceName", 14) + Text("SerialNumber", 16) + Text("CurrentPresetName", 12) +
               Text("PresetName1", 12) + Text("PresetName2", 12) + Text("AnalogInName1", 12);
        Load(xml);

        Add(volatiles, "MidiActivity", 5, 0, 10, 0);
        Add(volatiles, "DetectsStatus", 1, 0, 12, 0);
        Add(volatiles, "MidiLearn", 14, 0, 20, 20);
        Add(volatiles, "ClippingStates_0", 13, 0, 26, 0);
        Add(globals, "DeviceName", 7, 0, 19, 19);
        Add(globals, "SerialNumber", 5, 0, 14, 14);
        Add(globals, "CurrentPreset", 8, 0, 16, 0);
        Add(globals, "PresetName1", 10, 0, 15, 15);
        Add(globals, "PresetName2", 11, 0, 15, 15);
        Add(globals, "MIDIMIXCTLSTRIPFADER_3", 20, 3, 18, 0);
        Add(globals, "MidiMixCtlChannelsPerBank", 18, 0, 21, 21)
            ->AddRelatedParam(P("MidiMixCtlChannelsPerBankDiscrete"), "DiscreteParam");
        Add(names, "AnalogInName1", 0, 0, 14, 14);
    }

    static std::vector<std::pair<int, std::string>> ActivityNames()
    {
        ZentorBehaviourTables t;
        t.Fill();
        return {t.midiActivityNames.begin(), t.midiActivityNames.end()};
    }
    static std::string Value(const std::string& name)
    {
        return "<param name=\"" + name +
               "\" paramid=\"next\" valtype=\"value\" mapping-min=\"0\" mapping-max=\"65535\"/>";
    }
    static std::string Text(const std::string& name, int size)
    {
        return "<param name=\"" + name + "\" paramid=\"next\" valtype=\"string\" data-size=\"" +
               std::to_string(size) + "\"/>";
    }
    static std::string Items(const std::string& name, int count)
    {
        std::string xml = "<param name=\"" + name + "\" paramid=\"next\" valtype=\"enum\">";
        for (int i = 0; i < count; ++i)
            xml += "<item text=\"" + std::to_string(i + 1) + "\"/>";
        return xml + "</param>";
    }
    static float Option(int position, int count) { return (static_cast<float>(position) + 0.5f) / count; }
    static float Shown(int position, int count) { return static_cast<float>(position) / (count - 1); }

    std::string StoredText(const std::string& name)
    {
        const ParamValue& value = P(name).value;
        std::string text(reinterpret_cast<const char*>(value.GetBytes()), value.GetByteSize());
        return text.substr(0, text.find('\0'));
    }
    // The bytes of a text field as the device holds them.
    template <class Handler> void PokeText(Handler& handler, int index, const std::string& bytes)
    {
        const auto start = 2u * std::remove_pointer_t<typename Handler::PHandler_t>::kShift[index];
        std::copy(bytes.begin(), bytes.end(), handler.GetStateData() + start);
    }
    template <class Handler> void Report(Handler& handler, int index, int subIndex, std::uint16_t word)
    {
        host.Forget();
        handler.ApplyUpdate({static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(subIndex), word});
    }
    template <class Handler> void Change(Handler& handler, const std::string& name)
    {
        host.Forget();
        host.recent.clear();
        EXPECT_TRUE(handler.OnParamChanged(static_cast<int>(Id(name))));
    }
};

TEST_F(BlockBehaviours, MidiActivityBitsLightTheirParameters)
{
    Report(volatiles, 5, 0, 0x0201 | 0x00C0 | 0xF000); // bits 6, 7 and 12-15 name nothing
    EXPECT_EQ(host.posts.size(), 10u);
    for (const auto& [bit, name] : ActivityNames())
        EXPECT_FLOAT_EQ(Stored(name), (bit == 0 || bit == 9) ? 1.0f : 0.0f) << name;
    // Posted again on every report.
    volatiles.ApplyUpdate({5, 0, 0x0201});
    EXPECT_EQ(host.posts.size(), 20u);
    host.recent.insert(Id("MidiActivity"));
    Report(volatiles, 5, 0, 0);
    EXPECT_TRUE(host.posts.empty());
}

TEST_F(BlockBehaviours, InputDetectionsSplitTheWord)
{
    host.recent = {Id("DetectsStatus"), Id("FrontInput1_Detect")}; // not consulted
    Report(volatiles, 1, 0, 0x0064);
    const std::vector<std::pair<std::string, float>> expected = {
        {"FrontInput0_Detect", Shown(0, 4)}, {"OutReamp0_Detect", 1.0f},          {"OutReamp1_Detect", 0.0f},
        {"FrontInput23_Detect", 0.0f},       {"FrontInput1_Detect", Shown(3, 4)},
    };
    ASSERT_EQ(host.posts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(host.posts[i].kind, RecordingHost::Kind::Sync);
        EXPECT_EQ(host.posts[i].id, Id(expected[i].first));
        EXPECT_FLOAT_EQ(host.posts[i].value, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(host.calls, std::vector<std::string>{"UpdateCurrentInputTypes"});
}

TEST_F(BlockBehaviours, NameFieldsAreReadWholeAndWrittenWhenChanged)
{
    PokeText(names, 0, std::string("AB\0\0\0\0\0\0\0\0\0\0", 12));
    names.NotifyStateChanges(true);
    ASSERT_EQ(host.PostsTo(Id("AnalogInName1")).size(), 1u);
    EXPECT_EQ(host.PostsTo(Id("AnalogInName1"))[0].text, std::string("AB\0\0\0\0\0\0\0\0\0\0", 12));

    struct Case
    {
        std::string text;
        std::string sent; // empty: nothing sent
    };
    const Case cases[] = {
        {"AB", ""}, {"ABC", "ABC"}, {"ABCDEFGHIJKL", "ABCDEFGHIJK"}, // room for the NUL it is sent with
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SetText("AnalogInName1", c.text);
        Change(names, "AnalogInName1");
        if (c.sent.empty())
        {
            EXPECT_TRUE(host.texts.empty());
        }
        else
        {
            ASSERT_EQ(host.texts.size(), 1u);
            EXPECT_EQ(host.texts[0].index, 0);
            EXPECT_EQ(host.texts[0].block, 2);
            EXPECT_EQ(host.texts[0].text, c.sent);
        }
        EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("AnalogInName1")});
    }

    // A full field the device filled is left alone while the text is unchanged.
    PokeText(names, 0, "ABCDEFGHIJKL");
    SetText("AnalogInName1", "ABCDEFGHIJKL");
    Change(names, "AnalogInName1");
    EXPECT_TRUE(host.texts.empty());
}

TEST_F(BlockBehaviours, TextsAreClampedToTheirField)
{
    // A text longer than its field (device name: 7 words) is sent cut to the field, with room for its
    // NUL, and never with half a character.
    set.GetParamByName("DeviceName").value.SetBytes("", 0);
    const std::pair<std::string, std::string> cases[] = {
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLM"},
        {"ABCDEFGHIJKL\xC3\xA9", "ABCDEFGHIJKL"},
        {"ABC", "ABC"},
    };
    for (const auto& [text, sent] : cases)
    {
        SCOPED_TRACE(text);
        set.GetParamByName("DeviceName").value.SetBytes(text.data(), text.size());
        Change(globals, "DeviceName");
        ASSERT_EQ(host.texts.size(), 1u);
        EXPECT_EQ(host.texts[0].text, sent);
        EXPECT_EQ(host.texts[0].index, 7);
        EXPECT_EQ(host.texts[0].block, 3);
        // The device list shows the new name once the device had time to take it.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"WriteText", "Pause 50", "UpdateDeviceCombo"}));
        EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("DeviceName")});
        PokeText(globals, 7, std::string(14, '\0'));
    }
    // Unchanged: nothing sent, no pause.
    PokeText(globals, 7, std::string("ABC\0", 4));
    Change(globals, "DeviceName");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.marks.size(), 1u);
}

TEST_F(BlockBehaviours, SerialNumberOnlyWholeAndPrintable)
{
    const std::pair<std::string, bool> cases[] = {
        {"ZT1234567890ABC", true}, // with its NUL, exactly the field
        {"ZT-01 A", true},
        {"ZT1234567890ABCD", false}, // would be cut
        {"", false},
        {"ZT\x01"
         "23",
         false},
        {"ZT\xC3\xA9", false},
    };
    for (const auto& [serial, sent] : cases)
    {
        SCOPED_TRACE(serial);
        set.GetParamByName("SerialNumber").value.SetBytes(serial.data(), serial.size());
        Change(globals, "SerialNumber");
        ASSERT_EQ(host.texts.size(), sent ? 1u : 0u);
        if (sent)
        {
            EXPECT_EQ(host.texts[0].text, serial);
        }
        EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("SerialNumber")});
    }
    EXPECT_TRUE(log.Contains("Serial number refused"));
}

TEST_F(BlockBehaviours, DeviceNameReportIsStoredBeforeTheDeviceListIsRefreshed)
{
    PokeText(globals, 7, std::string("Rack\0", 5));
    globals.NotifyStateChanges(true);
    const auto posts = host.PostsTo(Id("DeviceName"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, RecordingHost::Kind::TextSync);
    EXPECT_EQ(posts[0].text.size(), 14u);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "UpdateDeviceCombo"), 1);
}

TEST_F(BlockBehaviours, CurrentPresetNameFollowsTheSlot)
{
    SetText("PresetName2", "Live");
    SetText("CurrentPresetName", "Factory");
    Report(globals, 8, 0, 0);
    EXPECT_FLOAT_EQ(Stored("CurrentPreset"), 0.0f);
    EXPECT_TRUE(host.PostsTo(Id("CurrentPresetName")).empty()); // already "Factory"
    Report(globals, 8, 0, 2);
    EXPECT_EQ(StoredText("CurrentPresetName"), "Live");
    // A slot the description does not know leaves the name alone.
    Report(globals, 8, 0, 9);
    EXPECT_FLOAT_EQ(Stored("CurrentPreset"), 9.0f);
    EXPECT_TRUE(host.PostsTo(Id("CurrentPresetName")).empty());
    Report(globals, 8, 0, 0);
    EXPECT_EQ(StoredText("CurrentPresetName"), "Factory");

    // A slot's new name reaches the current name only while it is the current slot.
    PokeText(globals, 11, std::string("Studio\0", 7));
    SetValue("CurrentPreset", 0.0f);
    globals.NotifyStateChanges(true);
    EXPECT_EQ(StoredText("PresetName2"), "Studio");
    EXPECT_EQ(StoredText("CurrentPresetName"), "Factory");
    SetValue("CurrentPreset", 1.0f);
    host.Forget();
    for (auto& record : globals.records)
        if (record.params.at("default")->name == "PresetName2")
            record.onStateChanged(&record);
    EXPECT_TRUE(host.PostsTo(Id("CurrentPresetName")).empty());
    SetValue("CurrentPreset", 2.0f);
    host.recent.insert(Id("CurrentPresetName"));
    for (auto& record : globals.records)
        if (record.params.at("default")->name == "PresetName2")
            record.onStateChanged(&record);
    EXPECT_TRUE(host.PostsTo(Id("CurrentPresetName")).empty());
    host.recent.clear();
    for (auto& record : globals.records)
        if (record.params.at("default")->name == "PresetName2")
            record.onStateChanged(&record);
    EXPECT_EQ(StoredText("CurrentPresetName"), "Studio");
}

TEST_F(BlockBehaviours, MidiMixControlWordSplitsIntoItsParts)
{
    SetValue("MidiMixCtlChannelsPerBank", 8.0f);
    const SUSBParameterInfo& value = P("MidiMixCtlValue_STRIPFADER_3");
    // 0x4305: type 1, channel 3, value 5.
    Report(globals, 20, 3, 0x4305);
    EXPECT_FLOAT_EQ(Stored("MIDIMIXCTLSTRIPFADER_3"), 0x4305);
    EXPECT_FLOAT_EQ(Stored("MidiMixCtlChannel_STRIPFADER_3"), Shown(3, 16));
    EXPECT_FLOAT_EQ(Stored("MidiMixCtlType_STRIPFADER_3"), Shown(1, 4));
    EXPECT_FLOAT_EQ(Stored("MidiMixCtlValue_STRIPFADER_3"), GetNormalizedParamValue(value, 5.0f));
    ASSERT_EQ(host.mixChecks.size(), 1u);
    EXPECT_EQ(host.mixChecks[0].id, Id("MIDIMIXCTLSTRIPFADER_3"));
    EXPECT_EQ(host.mixChecks[0].code, 0x4305);
    EXPECT_EQ(host.mixChecks[0].channelsPerBank, 8);
    EXPECT_FALSE(host.mixChecks[0].force);

    // Parts that already say so are left alone; the check runs all the same.
    SetValue("MidiMixCtlChannel_STRIPFADER_3", Option(3, 16));
    SetValue("MidiMixCtlType_STRIPFADER_3", Option(1, 4));
    SetValue("MIDIMIXCTLSTRIPFADER_3", 0.0f);
    Report(globals, 20, 3, 0x4305);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].id, Id("MIDIMIXCTLSTRIPFADER_3"));
    EXPECT_EQ(host.mixChecks.size(), 1u);
}

TEST_F(BlockBehaviours, ChannelsPerBankFollowsEitherParameter)
{
    struct Case
    {
        int from, to;
        std::vector<int> strips;
    };
    const Case cases[] = {
        {2, 5, {2, 3, 4}}, {8, 3, {3, 4, 5, 6, 7}}, {1, 20, {1, 2, 3, 4, 5, 6, 7}}, {4, 4, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // The device reports a new count while the list shows the old one.
        SetValue("MidiMixCtlChannelsPerBankDiscrete", Option(c.from - 1, 8));
        Report(globals, 18, 0, static_cast<std::uint16_t>(c.to));
        EXPECT_FLOAT_EQ(Stored("MidiMixCtlChannelsPerBank"), c.to);
        std::set<int> strips;
        for (const auto& check : host.mixChecks)
        {
            EXPECT_EQ(check.channelsPerBank, c.to);
            EXPECT_TRUE(check.force);
            for (int strip = 0; strip < 8; ++strip)
                if (check.id == Id("MIDIMIXCTLSTRIPPAN_" + std::to_string(strip)))
                    strips.insert(strip);
        }
        EXPECT_EQ(strips, std::set<int>(c.strips.begin(), c.strips.end()));
        EXPECT_EQ(host.mixChecks.size(), 8 * c.strips.size()); // every kind
    }

    // The list changed: the number follows and is written.
    Poke(globals, 18, 0, 2);
    SetValue("MidiMixCtlChannelsPerBankDiscrete", Option(4, 8));
    Change(globals, "MidiMixCtlChannelsPerBankDiscrete");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].word, 5);
    EXPECT_FLOAT_EQ(Stored("MidiMixCtlChannelsPerBank"), 5.0f);
    EXPECT_EQ(host.marks,
              (std::vector<std::uint32_t>{Id("MidiMixCtlChannelsPerBank"), Id("MidiMixCtlChannelsPerBank")}));

    // The number changed: the list follows.
    SetValue("MidiMixCtlChannelsPerBankDiscrete", Option(1, 8));
    SetValue("MidiMixCtlChannelsPerBank", 7.0f);
    Change(globals, "MidiMixCtlChannelsPerBank");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].word, 7);
    EXPECT_FLOAT_EQ(Stored("MidiMixCtlChannelsPerBankDiscrete"), Shown(6, 8));
    EXPECT_EQ(host.marks, (std::vector<std::uint32_t>{Id("MidiMixCtlChannelsPerBankDiscrete"),
                                                      Id("MidiMixCtlChannelsPerBank")}));

    // A report of the count the list already shows posts only the number.
    SetValue("MidiMixCtlChannelsPerBankDiscrete", Option(4, 8));
    SetValue("MidiMixCtlChannelsPerBank", 0.0f);
    host.recent.clear();
    Report(globals, 18, 0, 5);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].id, Id("MidiMixCtlChannelsPerBank"));
    EXPECT_TRUE(host.mixChecks.empty());
}

TEST_F(BlockBehaviours, MidiLearnSetHasNoHoldOff)
{
    SetValue("MidiLearn", 3.0f);
    Change(volatiles, "MidiLearn");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].word, 3);
    EXPECT_EQ(host.writes[0].block, 0);
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(host.learnStates, std::vector<float>{3.0f});
    // The device's answer right after is shown.
    Report(volatiles, 14, 0, 7);
    EXPECT_FLOAT_EQ(Stored("MidiLearn"), 7.0f);
    EXPECT_EQ(host.learnStates, std::vector<float>{7.0f});
}

TEST_F(BlockBehaviours, ClippingStatesArePostedOnEveryReport)
{
    host.recent.insert(Id("ClippingStates_0"));
    Report(volatiles, 13, 0, 1);
    volatiles.ApplyUpdate({13, 0, 1});
    const auto posts = host.PostsTo(Id("ClippingStates_0"));
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].kind, RecordingHost::Kind::Sync);
    EXPECT_FLOAT_EQ(posts[1].value, 1.0f);
}

} // namespace
