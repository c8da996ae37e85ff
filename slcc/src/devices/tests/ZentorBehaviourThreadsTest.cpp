#include "ZentorBehaviourFixture.h"

#include <thread>

using namespace ZentorBehaviourTest;

namespace
{

// Get behaviours run on the poll thread while set behaviours run on the parameter-sender thread; the
// behaviours keep no state of their own and only read their tables, so the two never meet.
class BehaviourThreads : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        std::string xml;
        for (const char* name : {"Gain", "Norm", "Cue", "CueButton", "OutputSourceSelection_2",
                                 "MidiMixCtlChannelsPerBank", "MIDIMIXCTLSTRIPFADER_0"})
            xml += std::string("<param name=\"") + name +
                   "\" paramid=\"next\" valtype=\"level\" mapping-min=\"-60\" mapping-max=\"6\"/>";
        xml += "<param name=\"MidiMixCtlChannelsPerBankDiscrete\" paramid=\"next\" valtype=\"enum\">"
               "<item text=\"1\"/><item text=\"2\"/></param>";
        for (int i = 0; i < 16; ++i)
            xml += "<param name=\"ImmersiveChannelDestination_" + std::to_string(i) +
                   "\" paramid=\"next\" valtype=\"value\"/><param name=\"ImSrc" + std::to_string(i) +
                   "\" paramid=\"next\" valtype=\"value\"/>";
        ZentorBehaviourTables names;
        names.Fill();
        for (const auto& [source, code] : names.sourceCodes)
            xml += "<param name=\"Matrix_Analog1_" + source + "\" paramid=\"next\" valtype=\"value\"/>";
        Load(xml);
        host.storePosts = false;

        Add(main, "Gain", 21, 0, 4, 6);
        Add(main, "Norm", 28, 0, 7, 7);
        Add(main, "Cue", 93, 7, 9, 9)->AddRelatedParam(P("CueButton"), "MatrixButtonParam");
        auto* output = Add(main, "OutputSourceSelection_2", 64, 2, 8, 8);
        for (const auto& [source, code] : tables.sourceCodes)
            output->AddRelatedParam(P("Matrix_Analog1_" + source), source.c_str());
        Add(globals, "MidiMixCtlChannelsPerBank", 18, 0, 21, 21)
            ->AddRelatedParam(P("MidiMixCtlChannelsPerBankDiscrete"), "DiscreteParam");
        Add(globals, "MIDIMIXCTLSTRIPFADER_0", 20, 0, 18, 0);
        Poke(globals, 18, 0, 2);
        Poke(globals, 20, 0, 0x4305);
        Poke(main, 64, 2, 66);
    }
};

TEST_F(BehaviourThreads, GetsAndSetsRunSideBySide)
{
    constexpr int kRounds = 200;
    std::thread poll(
        [this]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                main.NotifyStateChanges(true);
                globals.NotifyStateChanges(true);
            }
        });
    std::thread sender(
        [this]
        {
            const std::uint32_t ids[] = {Id("Gain"), Id("Norm"), Id("CueButton"),
                                         Id("OutputSourceSelection_2"),
                                         Id("MidiMixCtlChannelsPerBankDiscrete")};
            for (int i = 0; i < kRounds; ++i)
                for (std::uint32_t id : ids)
                {
                    main.OnParamChanged(static_cast<int>(id));
                    globals.OnParamChanged(static_cast<int>(id));
                }
        });
    poll.join();
    sender.join();
    // Four of the five always write; the count per bank only when it differs from the device's.
    EXPECT_GE(host.writes.size(), static_cast<std::size_t>(kRounds) * 4);
    EXPECT_EQ(std::count_if(host.mixChecks.begin(), host.mixChecks.end(),
                            [](const RecordingHost::MixCheck& check) { return !check.force; }),
              kRounds);
}

} // namespace
