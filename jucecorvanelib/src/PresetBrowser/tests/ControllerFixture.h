#pragma once

// A browser controller whose catalogue is a fresh SQLite file, with a way to put preset rows in
// directly (the scan that normally adds them is not part of these tests).

#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/tests/CatalogueFile.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::JuceCorvaneLib::Testing
{

class ControllerTest : public ::testing::Test
{
protected:
    // A Preset_Id row; answers its key text.
    std::string AddPresetRow(const std::string& name, int packKey, const std::string& path,
                             int instrumentKey = 7, int typeKey = 0, int subtypeKey = 0)
    {
        EXPECT_EQ(
            file.database.execute("INSERT INTO Preset_Id (name, pack, file_path, instrument_key, "
                                  "sound_designer, type_v2, subtype_v2, time_last_save) VALUES (?, ?, ?, ?, "
                                  "0, ?, ?, '0')",
                                  {name, std::int64_t{packKey}, path, std::int64_t{instrumentKey},
                                   std::int64_t{typeKey}, std::int64_t{subtypeKey}}),
            0);
        return controller.GetPresetKeyFromPath(path);
    }

    PresetBrowserController controller;
    CatalogueFile file{&controller.GetDatabase()};
    Corvane::Testing::LogCapture log;
};

} // namespace Corvane::JuceCorvaneLib::Testing
