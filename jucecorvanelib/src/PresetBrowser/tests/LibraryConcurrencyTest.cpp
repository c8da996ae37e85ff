// A library scan on a worker thread with a connection of its own while the test's thread lists
// presets and toggles favourites: every toggle stays, every preset arrives. Also run under the
// sanitizers.

#include "jucecorvanelib/src/PresetBrowser/tests/LibraryFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Testing::LibraryTest;

TEST_F(LibraryTest, AScanOnAWorkerLosesNoFavouriteToggledMeanwhile)
{
    for (int i = 0; i < 4; ++i)
        Write({"Base " + std::to_string(i), "Base"});
    ASSERT_TRUE(Scan());
    std::vector<std::string> keys;
    for (const auto& row : file.Query("SELECT key_id FROM Preset_Id ORDER BY key_id"))
        keys.push_back(row[0]);
    for (int i = 0; i < 80; ++i)
        Write({"Bulk " + std::to_string(i), "Bulk", "Bass", "Sub", {"Dark"}});

    std::atomic<bool> done{false};
    bool scanned = false;
    std::thread worker(
        [&]
        {
            SqliteCatalogue::ThreadConnection connection(*file.catalogue);
            scanned = Scan();
            done = true;
        });
    int toggles = 0;
    int lost = 0;
    std::size_t listed = 0;
    while (!done || toggles < 40)
    {
        const std::string& key = keys[static_cast<std::size_t>(toggles) % keys.size()];
        const bool favourite = (toggles / keys.size()) % 2 == 0;
        controller.SetFavorite({key}, favourite);
        if (file.Value("SELECT favorite FROM Preset_Id WHERE key_id = " + key) != (favourite ? "1" : "0"))
            ++lost;
        listed = std::max(listed, controller.GetPresets(2, std::nullopt).size());
        ++toggles;
    }
    worker.join();

    EXPECT_TRUE(scanned);
    EXPECT_EQ(lost, 0);
    EXPECT_GE(listed, keys.size());
    EXPECT_EQ(file.Count("Preset_Id"), 84);
    EXPECT_EQ(log.Count("query failed"), 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
