#include "devicelib/FwUpdate/PackageReader.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "devicelib/FwUpdate/tests/PackageFixture.h"

#include <Poco/Zip/Compress.h>

namespace Corvane::FwUpdate::Testing
{
namespace
{

const std::string ThreeImages = R"({"version_number": "2.1.0", "productid": "0x1a2b", "images": [
    {"image_num": 3, "file_name": "c.bin", "kind": "FW"},
    {"image_num": 1, "file_name": "a.bin", "kind": "OS"},
    {"image_num": 2, "file_name": "b.bin"}]})";

const Files ThreeImageFiles = {
    {"info.json", ThreeImages}, {"a.bin", "AAAA"}, {"b.bin", "BBBB"}, {"c.bin", "CCCC"}};

std::vector<std::string> Names(const PackageInfo& info)
{
    std::vector<std::string> names;
    for (const auto& image : info.images)
        names.push_back(image.fileName);
    return names;
}

int32_t Parse(int productId, const std::string& json, PackageInfo& info)
{
    info.productId = static_cast<uint16_t>(productId);
    return ParsePackageDescription(productId, json, info);
}

TEST(ParseProductIdTest, HexOnlyWithLowerCasePrefix)
{
    EXPECT_EQ(ParseProductId("0x1a2b"), 6699);
    EXPECT_EQ(ParseProductId("6699"), 6699);
    EXPECT_EQ(ParseProductId("0X1A2B"), 0);
    EXPECT_EQ(ParseProductId("-1"), -1);
    EXPECT_THROW(ParseProductId("abc"), std::invalid_argument);
}

// Which images a description keeps for a device, and what the read answers.
TEST(PackageDescriptionTest, ImagesKeptForTheDevice)
{
    Corvane::Testing::LogCapture log;
    struct Case
    {
        const char* what;
        int device;
        std::string json;
        int32_t result;
        std::vector<std::string> kept;
        const char* logged;
    };
    const Case cases[] = {
        {"hex product id selects the device",
         6699,
         ThreeImages,
         UpdateOk,
         {"a.bin", "b.bin", "c.bin"},
         "Unzip and load images OK."},
        {"decimal image product id",
         6699,
         R"({"images": [{"productid": 6699, "file_name": "x"}, {"productid": "0x1a2c", "file_name": "y"}]})",
         UpdateOk,
         {"x"},
         nullptr},
        {"hex image product id",
         6699,
         R"({"images": [{"productid": "0x1a2b", "file_name": "x"}, {"productid": 6700, "file_name": "y"}]})",
         UpdateOk,
         {"x"},
         nullptr},
        {"no image for the device",
         6700,
         R"({"images": [{"productid": "0x1a2b", "file_name": "x"}]})",
         InvalidDescriptionFile,
         {},
         "There is not images that match the device PID in the FW file."},
        {"-1 takes the known device's own id",
         536,
         R"({"images": [{"productid": -1, "file_name": "x"}]})",
         UpdateOk,
         {"x"},
         nullptr},
        {"-1 on another device is unknown",
         537,
         R"({"images": [{"productid": -1, "file_name": "x"}]})",
         InvalidDescriptionFile,
         {},
         "Image productid unknown."},
        {"-1 takes the package id",
         537,
         R"({"productid": 537, "images": [{"productid": -1, "file_name": "x"}]})",
         UpdateOk,
         {"x"},
         nullptr},
        {"dropped images",
         1,
         R"({"images": [{"image_num": -1, "file_name": "x"}, {"file_name": ""}, {"image_num": 0, "file_name": "z"}]})",
         UpdateOk,
         {"z"},
         nullptr},
        {"syntax error", 1, R"({"images": [)", InvalidDescriptionFile, {}, "Invalid JSON: "},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        PackageInfo info;
        EXPECT_EQ(Parse(c.device, c.json, info), c.result) << c.what;
        EXPECT_EQ(Names(info), c.kept) << c.what;
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        }
    }
}

TEST(PackageDescriptionTest, MethodsKindsAndExtras)
{
    Corvane::Testing::LogCapture log;
    PackageInfo info;
    ASSERT_EQ(Parse(1, R"({"images": [
        {"image_num": 2, "file_name": "a", "method": "rkupdate", "kind": "SW", "custom": {"x": {"y": 7}}},
        {"image_num": 1, "file_name": "b", "method": "carrier-pigeon", "kind": "Boot"}]})",
                    info),
              UpdateOk);
    EXPECT_EQ(info.method, Dfu);
    ASSERT_EQ(Names(info), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(info.images[0].method, Dfu);
    EXPECT_EQ(info.images[0].kind, UnknownKind);
    EXPECT_TRUE(log.Contains("No known update kind could be found in the json."));
    EXPECT_TRUE(log.Contains(
        "FillPackageInfoFromJson: image b contains unknown method carrier-pigeon. Fallback to global package "
        "method."));
    EXPECT_EQ(info.images[1].method, RkUpdate);
    EXPECT_EQ(info.images[1].kind, SW);
    ASSERT_EQ(info.images[1].extras.count("custom"), 1u);
    EXPECT_EQ(info.images[1].extras.at("custom").get<int>("x.y"), 7);
    EXPECT_EQ(info.images[1].extras.at("method").data(), "rkupdate");

    PackageInfo bulk;
    ASSERT_EQ(Parse(1, R"({"method": "collage", "images": [{"file_name": "a"}]})", bulk), UpdateOk);
    EXPECT_EQ(bulk.images[0].method, Bulk);
}

class PackageReaderTest : public PackageFixture
{
};

TEST_F(PackageReaderTest, FolderPackageIsReadInPlace)
{
    const fs::path folder = WriteFolder("pkg", ThreeImageFiles);
    PackageInfo info;
    info.productId = 6699;
    ASSERT_EQ(ReadPackage(6699, info, folder.string()), UpdateOk);
    EXPECT_EQ(info.folder, folder.string());
    EXPECT_FALSE(info.folderIsTemporary);
    EXPECT_EQ(info.version, "2.1.0");
    EXPECT_EQ(Names(info), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
    EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(PackageReaderTest, ZipPackageUnpacksIntoAPrivateFolder)
{
    PackageInfo info;
    ASSERT_EQ(ReadPackage(6699, info, WriteZip("pkg.zip", ThreeImageFiles).string()), UpdateOk);
    EXPECT_TRUE(info.folderIsTemporary);
    EXPECT_EQ(fs::path(info.folder).parent_path(), tmp);
    EXPECT_EQ(fs::status(info.folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(Names(info), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
    std::ifstream in(fs::path(info.folder) / "c.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "CCCC");
}

TEST_F(PackageReaderTest, DeflatedZipPackage)
{
    const fs::path good = root / "deflated.zip";
    {
        std::ofstream out(good, std::ios::binary);
        Poco::Zip::Compress compress(out, true);
        for (const auto& [name, content] : ThreeImageFiles)
        {
            std::istringstream data(content);
            compress.addFile(data, Poco::DateTime(), Poco::Path(name), Poco::Zip::ZipCommon::CM_DEFLATE);
        }
        compress.close();
    }
    PackageInfo deflated;
    ASSERT_EQ(ReadPackage(6699, deflated, good.string()), UpdateOk);
    EXPECT_TRUE(fs::exists(fs::path(deflated.folder) / "b.bin"));
}

// Every failing read answers its code and leaves nothing in the temporary directory, and
// nothing outside it.
TEST_F(PackageReaderTest, FailuresLeaveNothingBehind)
{
    struct Case
    {
        const char* what;
        std::function<fs::path()> make;
        int32_t result;
        const char* logged;
    };
    const Case cases[] = {
        {"missing path", [&] { return root / "nothing.zip"; }, PackagePathNotFound,
         "Firmware file/directory not found: "},
        {"folder without description",
         [&] {
             return WriteFolder("empty", {{"a.bin", "A"}});
         },
         DescriptionFileNotFound, "info.json not found in directory: "},
        {"folder with a missing image",
         [&] {
             return WriteFolder("partial", {{"info.json", ThreeImages}, {"a.bin", "A"}});
         },
         MalformedPackage, "Missing update image file: b.bin"},
        {"zip with a missing image",
         [&] {
             return WriteZip("partial.zip", {{"info.json", ThreeImages}, {"a.bin", "A"}});
         },
         MalformedPackage, "Missing update image file: b.bin"},
        {"zip with the description in a sub-folder",
         [&] {
             return WriteZip("nested.zip", {{"sub/info.json", ThreeImages}, {"a.bin", "A"}});
         },
         InvalidPackageFile, "Cannot read package header."},
        {"zip that climbs out",
         [&] {
             return WriteZip("climb.zip", {{"info.json", ThreeImages}, {"../escape.bin", "E"}});
         },
         GenericReadPackageError, "Package reading, exception occurred: "},
        {"zip with an absolute name",
         [&] {
             return WriteZip("abs.zip", {{"info.json", ThreeImages}, {"/tmp/x.bin", "E"}});
         },
         GenericReadPackageError, "Package reading, exception occurred: "},
        {"zip with a link",
         [&] {
             return WriteZip("link.zip", {{"info.json", ThreeImages}, {"a.bin", "/etc/passwd"}}, {"a.bin"});
         },
         GenericReadPackageError, "Package reading, exception occurred: "},
        {"not a zip",
         [&] {
             return WriteFolder("junk", {{"junk.zip", "not an archive at all"}}) / "junk.zip";
         },
         GenericReadPackageError, "Package reading, exception occurred: "},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        const fs::path path = c.make();
        PackageInfo info;
        info.productId = 6699;
        EXPECT_EQ(ReadPackage(6699, info, path.string()), c.result) << c.what;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        EXPECT_EQ(Leftovers(), 0u) << c.what;
        EXPECT_FALSE(fs::exists(root / "escape.bin")) << c.what;
        EXPECT_FALSE(fs::exists(tmp.parent_path() / "escape.bin")) << c.what;
    }
    EXPECT_TRUE(fs::exists(root / "partial" / "info.json")) << "a folder package is never touched";
}

} // namespace
} // namespace Corvane::FwUpdate::Testing
