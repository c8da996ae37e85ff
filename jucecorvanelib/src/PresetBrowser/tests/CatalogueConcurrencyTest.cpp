// A writer commits batches in immediate transactions on a connection of its own while another thread
// toggles favourites (and opens short transactions) on the default connection: no write is lost and
// neither thread waits for the other's lock inside the wrapper. Also run under the sanitizers.

#include "jucecorvanelib/src/PresetBrowser/tests/ControllerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Testing::ControllerTest;

constexpr int kBatches = 12;
constexpr int kBatchSize = 33;
constexpr int kToggles = 150;

TEST_F(ControllerTest, BatchCommitsAndFavouriteTogglesInterleave)
{
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i)
        keys.push_back(AddPresetRow("Toggled " + std::to_string(i), 1, "/toggled/" + std::to_string(i)));
    Database& database = controller.GetDatabase();

    std::atomic<bool> writerDone{false};
    std::atomic<int> failedWrites{0};
    std::thread writer(
        [&]
        {
            SqliteCatalogue::ThreadConnection connection(*file.catalogue);
            EXPECT_TRUE(connection.IsValid());
            EXPECT_TRUE(database.BeginTransaction(1));
            for (int batch = 0; batch < kBatches; ++batch)
            {
                for (int i = 0; i < kBatchSize; ++i)
                {
                    const std::string path = "/batch/" + std::to_string(batch) + "/" + std::to_string(i);
                    if (database.execute("INSERT INTO Preset_Id (name, pack, file_path, instrument_key, "
                                         "sound_designer, time_last_save) VALUES (?, 1, ?, 7, 0, '0')",
                                         {std::string("Batch"), path}) != 0)
                        ++failedWrites;
                }
                database.CommitAndBeginTransaction(1);
            }
            EXPECT_TRUE(database.CommitTransaction());
            writerDone = true;
        });

    int toggles = 0;
    int lost = 0;
    while (toggles < kToggles || !writerDone)
    {
        const std::string& key = keys[static_cast<std::size_t>(toggles) % keys.size()];
        const bool favourite = (toggles / keys.size()) % 2 == 0;
        controller.SetFavorite({key}, favourite);
        if (file.Value("SELECT favorite FROM Preset_Id WHERE key_id = " + key) != (favourite ? "1" : "0"))
            ++lost;
        // A short immediate transaction of the default connection, waiting for the writer's lock.
        if (toggles % 10 == 0)
            controller.DeletePresets({"-1"}, true);
        ++toggles;
    }
    writer.join();

    EXPECT_EQ(lost, 0);
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(file.Count("Preset_Id WHERE file_path LIKE '/batch/%'"), kBatches * kBatchSize);
    EXPECT_EQ(log.Count("[execute] query failed"), 0);
    // Both connections are free again.
    EXPECT_TRUE(database.BeginTransaction(1));
    EXPECT_TRUE(database.CommitTransaction());
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
