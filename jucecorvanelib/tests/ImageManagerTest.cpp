// Images by name, path keys, image strips (files made by cvstrip, and numbered frames) and
// sizes read from file headers.

#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Corvane::Testing::LogCapture;

void WritePng(const std::string& path, int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    const juce::File file(path);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Words(std::initializer_list<std::uint32_t> words)
{
    std::string out;
    for (const auto word : words)
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((word >> shift) & 0xFF));
    return out;
}

void MakeStrip(const std::string& output, const std::vector<std::string>& frames)
{
    juce::StringArray arguments{CVSTRIP_PATH, juce::String(output)};
    for (const auto& frame : frames)
        arguments.add(frame);
    juce::ChildProcess tool;
    ASSERT_TRUE(tool.start(arguments));
    ASSERT_TRUE(tool.waitForProcessToFinish(10000));
    ASSERT_EQ(tool.getExitCode(), 0u) << tool.readAllProcessOutput();
}

const juce::Colour frameColours[] = {juce::Colour(0xFFFF0000u), juce::Colour(0xFF00FF00u),
                                     juce::Colour(0xFF0000FFu)};

class ImageManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.Clear();
        juce::ImageCache::releaseUnusedImages();
        for (int i = 0; i < 3; ++i)
            WritePng(folder / ("frames/f" + std::to_string(i + 1) + ".png"), 16, 24, frameColours[i]);
        MakeStrip(folder / "knob.cvstr",
                  {folder / "frames/f1.png", folder / "frames/f2.png", folder / "frames/f3.png"});
        for (int i = 0; i < 3; ++i)
            WritePng(folder / ("dial" + std::to_string(i + 1) + ".png"), 8, 8, frameColours[i]);
    }
    CorvaneImageManager& manager = *CSingleton<CorvaneImageManager>::getInstance();
    Testing::TempFolder folder{"images"};
};

TEST_F(ImageManagerTest, StripFilesAndNumberedFramesGiveTheImageOfAnIndex)
{
    const std::string knob = folder / "knob.png";
    const std::string dial = folder / "dial.png";
    for (int index = 1; index <= 3; ++index)
    {
        const juce::Image& fromStrip = manager.GetImageFromStrip(knob, index);
        ASSERT_TRUE(fromStrip.isValid());
        EXPECT_EQ(fromStrip.getWidth(), 16);
        EXPECT_EQ(fromStrip.getPixelAt(3, 3), frameColours[index - 1]);
        const juce::Image loaded = manager.LoadImage(knob + "[" + std::to_string(index) + "]");
        EXPECT_EQ(loaded.getPixelAt(3, 3), frameColours[index - 1]);
        const juce::Image numbered = manager.LoadImage(dial + "[ " + std::to_string(index) + "]");
        ASSERT_TRUE(numbered.isValid());
        EXPECT_EQ(numbered.getPixelAt(1, 1), frameColours[index - 1]);
    }
    int width = 0;
    int height = 0;
    EXPECT_TRUE(manager.GetStripImageSize(knob, 2, width, height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(16, 24));
    EXPECT_TRUE(manager.GetStripImageSize(dial, 2, width, height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(8, 8));

    // After a reload the frames are read again: a rewritten strip shows its new images.
    MakeStrip(folder / "knob.cvstr",
              {folder / "frames/f3.png", folder / "frames/f3.png", folder / "frames/f3.png"});
    juce::ImageCache::releaseUnusedImages();
    EXPECT_EQ(manager.GetImageFromStrip(knob, 1).getPixelAt(3, 3), frameColours[0]); // still cached
    manager.ReloadImageStrip(knob);
}

TEST_F(ImageManagerTest, BadIndicesAndNamesAreLoggedAndGiveNullImages)
{
    LogCapture log;
    const std::string knob = folder / "knob.png";
    const std::string stripFile = folder / "knob.cvstr";
    EXPECT_FALSE(manager.GetImageFromStrip(knob, 4).isValid());
    EXPECT_EQ(log.Count("Trying to read bad strip index 3 in file '" + stripFile + "' containing 3 images."),
              1);
    EXPECT_FALSE(manager.GetImageFromStrip(knob, 0).isValid());
    EXPECT_EQ(log.Count("Trying to read bad strip index 4294967295 in file '" + stripFile + "'"), 1);
    EXPECT_EQ(log.Count("image was not found : " + stripFile + "(" + knob + ")"), 2);

    EXPECT_FALSE(manager.LoadImage(knob + "[x]").isValid());
    EXPECT_EQ(log.Count("Cannot load specific image from strip file defined as " + knob + "[x]"), 1);
    EXPECT_FALSE(manager.LoadImage(knob + "3]").isValid());
    EXPECT_EQ(
        log.Count("Cannot load specific image from strip file defined as \"" + knob + "3]\" : missing [ "),
        1);

    EXPECT_FALSE(manager.LoadImage(folder / "dial.png[0]").isValid());
    EXPECT_EQ(log.Count("image was not found : " + folder / "dial0.png"), 1);
}

TEST_F(ImageManagerTest, DamagedStripFilesAreRefusedWithoutReadingOutsideThem)
{
    LogCapture log;
    const struct
    {
        const char* name;
        std::string bytes;
        const char* logged; // null: refused silently
    } cases[] = {
        {"short", "CVST\0\0\0\0", "truncated header"},
        {"magic", "XXXX" + Words({0, 1, 16, 24, 24}), nullptr},
        {"count", "CVST" + Words({0, 1000000000u, 16, 24, 24}), "truncated header"},
        {"offset", "CVST" + Words({0, 1, 16, 24, 0x7FFFFFF0u}), "lies outside the file"},
        {"offset-in-table", "CVST" + Words({0, 1, 16, 24, 4}), "lies outside the file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::string path = folder / (std::string(c.name) + ".cvstr");
        WriteBytes(path, c.bytes);
        EXPECT_FALSE(manager.GetImageFromStrip(path, 1).isValid());
        EXPECT_EQ(log.Count("Failed to read image strip file"), c.logged != nullptr ? 1 : 0);
        if (c.logged != nullptr)
        {
            EXPECT_EQ(log.Count(c.logged), 1);
        }
    }
}

TEST(ImageHeaderSize, ReadsPngJpegGifAndStripHeaders)
{
    Testing::TempFolder folder("headers");
    WritePng(folder / "a.png", 16, 24, juce::Colours::red);
    {
        juce::Image image(juce::Image::RGB, 33, 17, true);
        juce::FileOutputStream out(juce::File(folder / "a.jpg"));
        ASSERT_TRUE(juce::JPEGImageFormat().writeImageToStream(image, out));
    }
    WriteBytes(folder / "a.gif", std::string("GIF89a\x05\x01\x07\x00", 10) + std::string(14, '\0'));
    WriteBytes(folder / "a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    WriteBytes(folder / "a.cvstr", "CVST" + Words({0, 2, 40, 30, 0}));
    WriteBytes(folder / "huge.cvstr", "CVST" + Words({0, 2, 0x80000000u, 30, 0}));
    WriteBytes(folder / "short.png", "\x89PNG");
    // A segment of length 0 would never move the walk on.
    WriteBytes(folder / "loop.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6) + std::string(30, '\0'));

    const struct
    {
        const char* name;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"a.png", std::make_pair(16, 24)}, {"a.jpg", std::make_pair(33, 17)},
        {"a.gif", std::make_pair(261, 7)}, {"a.cvstr", std::make_pair(40, 30)},
        {"a.svg", std::nullopt},           {"huge.cvstr", std::nullopt},
        {"short.png", std::nullopt},       {"loop.jpg", std::nullopt},
        {"missing.png", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CorvaneImageManager::ReadImageSize(folder / c.name), c.size);
    }
}

TEST_F(ImageManagerTest, SizeKeyReloadsCachedImages)
{
    WritePng(folder / "100%/knob.png", 10, 10, juce::Colours::red);
    WritePng(folder / "150%/knob.png", 15, 15, juce::Colours::blue);
    manager.SetSize("100%");
    const std::string key = folder / "__SIZE__/knob.png";
    EXPECT_EQ(manager.GetFullImagePath(key), folder / "100%/knob.png");
    EXPECT_EQ(manager.GetImage(key).getWidth(), 10);
    manager.SetSize("150%");
    EXPECT_EQ(manager.GetImage(key).getWidth(), 15);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(manager.GetImageSize(key, width, height));
    EXPECT_EQ(width, 15);
    manager.SetSize("100%");
}

TEST_F(ImageManagerTest, SizeOnlyEntriesInvalidationAndDrawables)
{
    const std::string png = folder / "b.png";
    WritePng(png, 6, 4, juce::Colours::red);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(manager.GetImageSize(png, width, height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(6, 4));
    std::filesystem::remove(png);
    EXPECT_TRUE(manager.GetImageSize(png, width, height)); // recorded
    manager.InvalidateImage(folder.path.string() + "//b.png");
    EXPECT_FALSE(manager.GetImageSize(png, width, height));

    WritePng(png, 6, 4, juce::Colours::red);
    EXPECT_EQ(manager.GetDrawable(png), nullptr);
    WriteBytes(
        png,
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='5' height='5'/></svg>");
    EXPECT_EQ(manager.GetDrawable(png), nullptr); // remembered, not read again
    const std::string svg = folder / "c.svg";
    WriteBytes(
        svg,
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='5' height='5'/></svg>");
    EXPECT_NE(manager.GetDrawable(svg), nullptr);
}

TEST_F(ImageManagerTest, FirstFramesAndStripSuffixesAreFoundInTheResourceFolders)
{
    Testing::TempFolder resources("res");
    WritePng(resources / "knob.png", 4, 4, juce::Colours::red);
    WritePng(resources / "knob1.png", 4, 4, juce::Colours::red);
    CSingleton<Resources>::getInstance()->AddNewResourcesPath(resources.path.string());
    std::string found;
    EXPECT_TRUE(manager.FindImageFile("knob.png", found, true, false));
    EXPECT_EQ(found, resources / "knob.png");
    EXPECT_TRUE(manager.FindImageFile("knob.png[3]", found, false, false));
    EXPECT_EQ(found, resources / "knob.png[3]");
    found = "untouched";
    EXPECT_FALSE(manager.FindImageFile("none.png", found, false, false));
    EXPECT_EQ(found, "untouched");
    EXPECT_EQ(manager.GetFullImagePath("/abs/none.png"), "/abs/none.png");
    Testing::UseTreeResources();
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
