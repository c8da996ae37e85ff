#include "ZentorBehaviourFixture.h"

#include "slcc/src/Controller/ParamValueConversions.h"

using namespace ZentorBehaviourTest;

namespace
{

// One output (destination 2, "Analog1") with its 70 matrix buttons, immersive channel 3, and the
// MIDI source bits of destinations 3, 5, 7 and 8.
class RoutingBehaviours : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        ZentorBehaviourTables names;
        names.Fill();
        std::string xml = Value("OutputSourceSelection_2") + Value("OutputSourceSelection_12");
        for (const auto& [source, code] : names.sourceCodes)
            xml += Value("Matrix_Analog1_" + source);
        for (int i = 0; i < 16; ++i)
        {
            const std::string n = std::to_string(i);
            xml +=
                Value("ImmersiveChannelDestination_" + n) + Items("ImDst" + n, 27) + Items("ImSrc" + n, 71);
        }
        xml +=
            R"(<param name="ImmersiveChannelDelay_3" paramid="next" valtype="level" mapping-min="0" mapping-max="50"/>
                  <param name="ImmersiveChannelDelayMeters_3" paramid="next" valtype="value" mapping-min="0" mapping-max="20"/>
                  <param name="Firmware Version" paramid="next" valtype="string" data-size="64"/>)";
        for (int l : {3, 5, 7, 8})
            xml += Bit("MidiSourceDinJack1_" + std::to_string(l)) +
                   Bit("MidiSourceUsbHostJack1_" + std::to_string(l));
        for (int k : {0, 2, 4})
            xml += Items("MidiSource_" + std::to_string(k), 4);
        xml += Value("MidiMixCtlEnabled");
        Load(xml);

        for (int i = 0; i < 16; ++i)
            SetValue("ImmersiveChannelDestination_" + std::to_string(i), 240.0f);
        auto* output = Add(main, "OutputSourceSelection_2", 64, 2, 8, 8);
        for (const auto& [source, code] : tables.sourceCodes)
            output->AddRelatedParam(P("Matrix_Analog1_" + source), source.c_str());
        auto* channel = Add(main, "ImmersiveChannelDestination_3", 84, 3, 22, 22);
        channel->AddRelatedParam(P("ImDst3"), "DiscreteDestParam");
        channel->AddRelatedParam(P("ImSrc3"), "DiscreteSourceParam");
        Add(main, "ImmersiveChannelDelay_3", 86, 3, 24, 24)
            ->AddRelatedParam(P("ImmersiveChannelDelayMeters_3"), "MetersParam");
        Add<MainStateHandler, false>(main, "MidiSource_0", 13, 5, 0, 11);
        Add(main, "MidiSource_4", 16, 0, 25, 25);
        for (int l : {3, 5, 7, 8})
        {
            Add(main, "MidiSourceDinJack1_" + std::to_string(l), 13, l, 11, 0);
            Add(main, "MidiSourceUsbHostJack1_" + std::to_string(l), 12, l, 11, 0);
        }
        SetFirmware("1.9.1");
    }

    static std::string Value(const std::string& name)
    {
        return "<param name=\"" + name +
               "\" paramid=\"next\" valtype=\"value\" mapping-min=\"0\" mapping-max=\"65535\"/>";
    }
    static std::string Bit(const std::string& name)
    {
        return "<param name=\"" + name + "\" paramid=\"next\" valtype=\"bitfield\"/>";
    }
    static std::string Items(const std::string& name, int count)
    {
        std::string xml = "<param name=\"" + name + "\" paramid=\"next\" valtype=\"enum\">";
        for (int i = 0; i < count; ++i)
            xml += "<item text=\"" + std::to_string(i) + "\"/>";
        return xml + "</param>";
    }
    // The normalised value that selects an option.
    static float Option(int position, int count) { return (static_cast<float>(position) + 0.5f) / count; }
    // The normalised value an option is shown at.
    static float Shown(int position, int count) { return static_cast<float>(position) / (count - 1); }

    void SetFirmware(const std::string& version)
    {
        std::string bytes = version;
        bytes.resize(64, '\0');
        SetText("Firmware Version", bytes);
    }
    void Change(const std::string& name)
    {
        host.Forget();
        host.recent.clear();
        EXPECT_TRUE(main.OnParamChanged(static_cast<int>(Id(name))));
    }
    void Report(int index, int subIndex, std::uint16_t word)
    {
        host.Forget();
        main.ApplyUpdate({static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(subIndex), word});
    }
    std::string Button(const std::string& source) { return "Matrix_Analog1_" + source; }
    // The output's field as the device holds it, with the buttons and the parameter showing it.
    void RouteOnDevice(int code)
    {
        Poke(main, 64, 2, static_cast<std::uint16_t>(code));
        for (const auto& [source, c] : tables.sourceCodes)
            SetValue(Button(source), c == code ? 1.0f : 0.0f);
        SetValue("OutputSourceSelection_2", static_cast<float>(code));
    }
};

TEST_F(RoutingBehaviours, OutputSourceReportSwitchesTheMatrixButtons)
{
    RouteOnDevice(240);
    SetValue(Button("USB1"), 1.0f); // stale
    Report(64, 2, 66);              // "Analog3"
    EXPECT_FLOAT_EQ(Stored("OutputSourceSelection_2"), 66.0f);
    EXPECT_FLOAT_EQ(Stored(Button("Analog3")), 1.0f);
    EXPECT_FLOAT_EQ(Stored(Button("USB1")), 0.0f);
    // Only the buttons that differ, and the parameter.
    EXPECT_EQ(host.posts.size(), 3u);

    host.recent.insert(Id("OutputSourceSelection_2"));
    main.ApplyUpdate({64, 2, 240});
    EXPECT_FLOAT_EQ(Stored("OutputSourceSelection_2"), 66.0f);
    for (const auto& [source, code] : tables.sourceCodes)
        EXPECT_FLOAT_EQ(Stored(Button(source)), 0.0f) << source;
}

TEST_F(RoutingBehaviours, OutputSourceSetFindsWhatChanged)
{
    struct Case
    {
        const char* what;
        std::string button; // switched to `on`, or empty: the output's parameter set to `code`
        float on;
        int code;
        int sent;
    };
    const Case cases[] = {
        {"a button switched on", "ADAT1", 1.0f, 0, 80},
        {"the current button switched off", "Analog3", 0.0f, 0, 240},
        {"the output's parameter", "", 0.0f, 128, 128},
        {"the output's parameter to none", "", 0.0f, 240, 240},
        // Not a firmware source: the output is left without one.
        {"an unknown code", "", 0.0f, 3, 240},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RouteOnDevice(66);
        const std::string changed = c.button.empty() ? "OutputSourceSelection_2" : Button(c.button);
        if (c.button.empty())
            SetValue(changed, static_cast<float>(c.code));
        else
            SetValue(changed, c.on);
        Change(changed);
        ASSERT_EQ(host.writes.size(), 1u);
        EXPECT_EQ(host.writes[0].index, 64);
        EXPECT_EQ(host.writes[0].subIndex, 2);
        EXPECT_EQ(host.writes[0].word, c.sent);
        EXPECT_FLOAT_EQ(Stored("OutputSourceSelection_2"), static_cast<float>(c.sent));
        EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("OutputSourceSelection_2")});
        if (c.button.empty())
        {
            for (const auto& [source, code] : tables.sourceCodes)
                EXPECT_FLOAT_EQ(Stored(Button(source)), code == c.sent ? 1.0f : 0.0f) << source;
        }
    }
    // The source's button is switched on after all the others were switched off.
    RouteOnDevice(66);
    SetValue("OutputSourceSelection_2", 128.0f);
    Change("OutputSourceSelection_2");
    ASSERT_EQ(host.posts.size(), 71u);
    EXPECT_EQ(host.posts.back().id, Id(Button("USB1")));
    EXPECT_FLOAT_EQ(host.posts.back().value, 1.0f);
}

TEST_F(RoutingBehaviours, OutputSourceSetMovesTheImmersiveChannelsOfTheOutput)
{
    SetValue("ImmersiveChannelDestination_3", 2.0f);
    SetValue("ImmersiveChannelDestination_5", 12.0f); // another output
    const std::pair<int, float> cases[] = {{64, Shown(33, 71)}, {240, 0.0f}, {197, Shown(70, 71)}};
    for (const auto& [code, shown] : cases)
    {
        SCOPED_TRACE(code);
        RouteOnDevice(66);
        SetValue("OutputSourceSelection_2", static_cast<float>(code));
        Change("OutputSourceSelection_2");
        ASSERT_EQ(host.PostsTo(Id("ImSrc3")).size(), 1u);
        EXPECT_FLOAT_EQ(Stored("ImSrc3"), shown);
        EXPECT_TRUE(host.PostsTo(Id("ImSrc5")).empty());
    }
}

TEST_F(RoutingBehaviours, ImmersiveDestinationReportShowsTheDestinationAndItsSource)
{
    SetValue("OutputSourceSelection_12", 80.0f); // "ADAT1" routed to "ADAT1"
    struct Case
    {
        std::uint16_t word;
        float destination;
        float source;
    };
    const Case cases[] = {
        {12, Shown(11, 27), Shown(49, 71)},
        {40, 0.0f, 0.0f}, // a USB output: not a position, no source read
        {240, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        Report(84, 3, c.word);
        EXPECT_FLOAT_EQ(Stored("ImDst3"), c.destination);
        EXPECT_FLOAT_EQ(Stored("ImSrc3"), c.source);
        EXPECT_FLOAT_EQ(Stored("ImmersiveChannelDestination_3"), c.word);
    }
    // The source selector is posted on every report, whatever the hold-off of the channel.
    host.recent.insert(Id("ImmersiveChannelDestination_3"));
    Report(84, 3, 12);
    EXPECT_EQ(host.PostsTo(Id("ImSrc3")).size(), 1u);
    EXPECT_TRUE(host.PostsTo(Id("ImmersiveChannelDestination_3")).empty());
}

TEST_F(RoutingBehaviours, ImmersiveDestinationSetRoutesOrMoves)
{
    SetValue("OutputSourceSelection_2", 66.0f);
    SetValue("OutputSourceSelection_12", 80.0f);

    // The destination stays, a source was chosen: it goes to the output through the application.
    SetValue("ImmersiveChannelDestination_3", 2.0f);
    SetValue("ImDst3", Option(3, 27));
    SetValue("ImSrc3", Option(33, 71));
    Change("ImSrc3");
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].kind, RecordingHost::Kind::Forward);
    EXPECT_EQ(host.posts[0].id, Id("OutputSourceSelection_2"));
    EXPECT_FLOAT_EQ(host.posts[0].value, 64.0f);
    EXPECT_TRUE(host.writes.empty());
    EXPECT_TRUE(host.marks.empty());

    // Another destination: its code is written and the source shown is the one routed there.
    SetValue("ImDst3", Option(11, 27));
    Change("ImDst3");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].index, 84);
    EXPECT_EQ(host.writes[0].subIndex, 3);
    EXPECT_EQ(host.writes[0].word, 12);
    EXPECT_FLOAT_EQ(Stored("ImmersiveChannelDestination_3"), 12.0f);
    EXPECT_FLOAT_EQ(Stored("ImSrc3"), Shown(49, 71));
    EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("ImmersiveChannelDestination_3")});

    // A channel without a destination has no output to take the chosen source.
    SetValue("ImmersiveChannelDestination_3", 240.0f);
    SetValue("ImDst3", Option(0, 27));
    Change("ImSrc3");
    EXPECT_TRUE(host.posts.empty());
    EXPECT_TRUE(host.writes.empty());
}

TEST_F(RoutingBehaviours, ImmersiveDelayAndDistanceFollowEachOther)
{
    const SUSBParameterInfo& meters = P("ImmersiveChannelDelayMeters_3");
    // 10 ms reported: 3.43 m.
    Report(86, 3, 2560);
    EXPECT_FLOAT_EQ(Stored("ImmersiveChannelDelay_3"), 0.2f);
    EXPECT_NEAR(Stored("ImmersiveChannelDelayMeters_3"), GetNormalizedParamValue(meters, 3.43f), 1e-6);
    EXPECT_EQ(host.marks, std::vector<std::uint32_t>{meters.id});
    // While the distance is held, a report moves the delay only.
    main.ApplyUpdate({86, 3, 1280});
    EXPECT_FLOAT_EQ(Stored("ImmersiveChannelDelay_3"), 0.1f);
    EXPECT_EQ(host.PostsTo(meters.id).size(), 1u);

    // The distance changed (the delay's word is the field's): the delay follows in the GUI only.
    Poke(main, 86, 3, 1280);
    SetValue("ImmersiveChannelDelayMeters_3", GetNormalizedParamValue(meters, 3.43f));
    Change("ImmersiveChannelDelayMeters_3");
    EXPECT_TRUE(host.writes.empty());
    EXPECT_NEAR(GetScaledParamValue(P("ImmersiveChannelDelay_3"), Stored("ImmersiveChannelDelay_3")), 10.0f,
                1e-3);

    // The delay changed: written, and the distance follows.
    SetValue("ImmersiveChannelDelay_3", 0.4f);
    Change("ImmersiveChannelDelay_3");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].word, 5120);
    EXPECT_NEAR(Stored("ImmersiveChannelDelayMeters_3"), GetNormalizedParamValue(meters, 6.86f), 1e-6);
    EXPECT_EQ(host.marks, (std::vector<std::uint32_t>{Id("ImmersiveChannelDelay_3"), meters.id}));
}

TEST_F(RoutingBehaviours, MidiSourceIsTwoBits)
{
    const std::pair<int, std::pair<int, int>> cases[] = {{3, {1, 1}}, {2, {0, 1}}, {1, {1, 0}}, {0, {0, 0}}};
    for (const auto& [choice, bits] : cases)
    {
        SCOPED_TRACE(choice);
        SetValue("MidiSource_0", Option(choice, 4));
        Change("MidiSource_0");
        ASSERT_EQ(host.writes.size(), 2u);
        EXPECT_EQ(host.writes[0].index, 13); // DIN jack
        EXPECT_EQ(host.writes[0].subIndex, 5);
        EXPECT_EQ(host.writes[0].word, bits.first);
        EXPECT_EQ(host.writes[1].index, 12); // USB host jack
        EXPECT_EQ(host.writes[1].subIndex, 5);
        EXPECT_EQ(host.writes[1].word, bits.second);
        EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("MidiSource_0")});
    }

    // The bits of destination 7 make "MidiSource_2"; destination 3 has no source choice.
    Poke(main, 12, 0, 0);
    Report(13, 7, 1);
    EXPECT_FLOAT_EQ(Stored("MidiSourceDinJack1_7"), 1.0f);
    EXPECT_FLOAT_EQ(Stored("MidiSource_2"), Shown(1, 4));
    Report(12, 7, 1);
    EXPECT_FLOAT_EQ(Stored("MidiSource_2"), Shown(3, 4));
    Report(13, 3, 1);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].id, Id("MidiSourceDinJack1_3"));
}

TEST_F(RoutingBehaviours, FifthMidiSourceByFirmwareVersion)
{
    struct Case
    {
        const char* version;
        bool asBits;
    };
    // Compared number by number, not as text.
    const Case cases[] = {{"1.9.0", true},  {"1.8.12", true},  {"", true},
                          {"1.9.1", false}, {"1.10.0", false}, {"2.0.0", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        SetFirmware(c.version);
        SetValue("MidiSource_4", Option(2, 4));
        Change("MidiSource_4");
        if (c.asBits)
        {
            ASSERT_EQ(host.writes.size(), 2u);
            EXPECT_EQ(host.writes[0].index, 13);
            EXPECT_EQ(host.writes[0].subIndex, 8);
            EXPECT_EQ(host.writes[0].word, 0);
            EXPECT_EQ(host.writes[1].index, 12);
            EXPECT_EQ(host.writes[1].word, 1);
            EXPECT_TRUE(host.marks.empty());
            EXPECT_FLOAT_EQ(Stored("MidiMixCtlEnabled"), 1.0f);
        }
        else
        {
            ASSERT_EQ(host.writes.size(), 1u);
            EXPECT_EQ(host.writes[0].index, 16);
            EXPECT_EQ(host.writes[0].word, 2);
            EXPECT_EQ(host.marks, std::vector<std::uint32_t>{Id("MidiSource_4")});
        }

        // The bits of destination 8 show the fifth source with older firmware only.
        SetValue("MidiSource_4", 0.0f);
        Poke(main, 12, 8, 0);
        Report(13, 8, 1);
        EXPECT_EQ(host.PostsTo(Id("MidiSource_4")).empty(), !c.asBits);
        if (c.asBits)
        {
            EXPECT_FLOAT_EQ(Stored("MidiSource_4"), Shown(1, 4));
            EXPECT_FLOAT_EQ(Stored("MidiMixCtlEnabled"), 1.0f);
        }
        main.ApplyUpdate({13, 8, 0});
    }
}

} // namespace
