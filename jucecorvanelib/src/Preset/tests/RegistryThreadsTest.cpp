// Readers of the registry and first users of the tables on several threads while a hosting
// product registers instruments (run again under ThreadSanitizer).

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Corvane::JuceCorvaneLib;

TEST(RegistryThreads, ReadersAndFirstUseWhileRegistering)
{
    constexpr int kReaders = 4;
    constexpr std::uint32_t kEntries = 200;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::atomic<std::size_t> sink{0};

    std::vector<std::thread> threads;
    threads.emplace_back(
        [&]
        {
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (std::uint32_t id = 1000; id < 1000 + kEntries; ++id)
            {
                InstrumentInfo info;
                info.mName = "Instrument " + std::to_string(id);
                info.mPartCount = 2;
                info.mIsMultiPart = true;
                info.mPartParameterPrefixes = {{-1, "_P${N}_"}};
                InstrumentRegistry::Register(id, info);
                InstrumentRegistry::RegisterValidationExempt(id);
                InstrumentRegistry::RegisterDefaultFxSelectors(id, {1, 2});
            }
        });
    for (int r = 0; r < kReaders; ++r)
    {
        threads.emplace_back(
            [&, r]
            {
                ++ready;
                while (!go)
                    std::this_thread::yield();
                std::size_t seen = GetInstrumentTypeTable().size() + GetEffectTypeTable().size() +
                                   GetInstrumentCharacteristicsTable().size() +
                                   GetEffectCharacteristicsTable().size() + GetTypeRemapTable().size() +
                                   GetSubtypeRemapTable().size();
                for (std::uint32_t id = 1000 + r; id < 1000 + kEntries; id += kReaders)
                {
                    // Wait for the entry, so that readers and the writer overlap without logging.
                    while (!InstrumentRegistry::HasInstrument(id))
                        std::this_thread::yield();
                    seen += InstrumentRegistry::GetName(id).size();
                    seen += InstrumentRegistry::GetPartNames(3, id).first.size();
                    seen += InstrumentRegistry::IsMultiPart(id) ? 1 : 0;
                    seen += InstrumentRegistry::GetInstrumentIds().size() > 0 ? 1 : 0;
                    seen += InstrumentRegistry::IsExemptFromValidation(id) ? 1 : 0;
                    seen += static_cast<std::size_t>(GetDefaultFxSelectors(id).first);
                    seen += InstrumentRegistry::GetPartNames(1, InstrumentRegistry::kHostInstrumentId)
                                .first.size();
                }
                sink += seen;
            });
    }
    while (ready < kReaders + 1)
        std::this_thread::yield();
    go = true;
    for (auto& thread : threads)
        thread.join();

    EXPECT_GT(sink.load(), 0U);
    EXPECT_EQ(InstrumentRegistry::GetInstrumentIds().size(), kEntries);
    EXPECT_EQ(InstrumentRegistry::GetPartNames(3, 1001).first, "_P3_");
    EXPECT_EQ(GetInstrumentTypeTable().size(), 15U);
}
