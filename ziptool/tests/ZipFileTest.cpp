#include "ziptool/src/ZipFile.h"

#include "basictools/CException.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using Corvane::CException;
using Corvane::ZipFile;
namespace fs = std::filesystem;

namespace
{

using Corvane::Testing::TempFolder;

std::string ReadWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Runs the archive tools inside a folder and goes back afterwards.
class WorkingFolder
{
public:
    explicit WorkingFolder(const fs::path& folder) : m_previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

// Runs a program with arguments (no shell) and returns its exit status.
int RunProgram(std::vector<std::string> arguments)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        std::vector<char*> argv;
        for (std::string& a : arguments)
        {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Written(const ZipFile& zip)
{
    std::ostringstream out(std::ios::binary);
    out << zip;
    return out.str();
}

ZipFile ReadBack(const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    ZipFile zip;
    zip.Read(in);
    return zip;
}

void Add(ZipFile& zip, const std::string& name, const std::string& content)
{
    std::istringstream data(content, std::ios::binary);
    ASSERT_TRUE(zip.AddFile(name, data)) << name;
}

std::string BinarySample()
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
    {
        bytes += static_cast<char>((i * 7919) & 0xFF);
    }
    return bytes;
}

std::string Le16(unsigned v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

std::string Le32(unsigned v)
{
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

TEST(ZipFile, Crc32MatchesTheStandardCheckValue)
{
    EXPECT_EQ(ZipFile::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ZipFile::Crc32(""), 0u);
}

TEST(ZipFile, WrittenArchivePassesUnzipAndPythonAndReadsBack)
{
    TempFolder temp;
    ZipFile zip;
    Add(zip, "bank/preset one.slp", "first preset\n");
    Add(zip, "bank/image.png", BinarySample());
    Add(zip, "empty", "");
    const std::string bytes = Written(zip);
    const fs::path archive = temp.Root() / "bank.zip";
    WriteWholeFile(archive, bytes);

    EXPECT_EQ(RunProgram({"unzip", "-t", "-q", archive.string()}), 0);
    const std::string check = "import sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "assert z.testzip() is None\n"
                              "assert z.namelist() == ['bank/preset one.slp', 'bank/image.png', 'empty']\n"
                              "assert z.read('bank/preset one.slp') == b'first preset\\n'\n"
                              "assert all(i.compress_type == 0 for i in z.infolist())\n";
    EXPECT_EQ(RunProgram({"python3", "-c", check, archive.string()}), 0);

    // Local header offsets point where the writer put the headers.
    for (const ZipFile::DirectoryEntry& entry : zip.directory)
    {
        EXPECT_EQ(bytes.compare(entry.localHeaderOffset, 4, "PK\x03\x04"), 0) << entry.name;
        EXPECT_EQ(bytes.compare(entry.localHeaderOffset + 30, entry.name.size(), entry.name), 0);
    }

    const ZipFile back = ReadBack(bytes);
    EXPECT_EQ(back.datas, zip.datas);
    ASSERT_EQ(back.directory.size(), 3u);
    EXPECT_EQ(back.directory[1].crc32, ZipFile::Crc32(BinarySample()));
    EXPECT_EQ(Written(back), bytes);
}

TEST(ZipFile, ArchiveMadeByZipStoredIsReadByteForByte)
{
    TempFolder temp;
    WriteWholeFile(temp.Root() / "a.txt", "alpha\n");
    fs::create_directory(temp.Root() / "sub");
    WriteWholeFile(temp.Root() / "sub" / "b.bin", BinarySample());
    // zip adds extra fields (time stamps, uid/gid) to its local headers.
    {
        WorkingFolder here(temp.Root());
        ASSERT_EQ(RunProgram({"zip", "-0", "-q", "-r", "made.zip", "a.txt", "sub"}), 0);
    }

    std::ifstream in(temp.Root() / "made.zip", std::ios::binary);
    ZipFile zip;
    zip.Read(in);
    EXPECT_EQ(zip.datas.at("a.txt"), "alpha\n");
    EXPECT_EQ(zip.datas.at("sub/b.bin"), BinarySample());
    EXPECT_EQ(zip.datas.at("sub/"), "");
    ASSERT_EQ(zip.directory.size(), 3u);
    EXPECT_FALSE(zip.directory[0].extraField.empty());

    const fs::path out = temp.Root() / "out";
    zip.ExtractTo(out.string());
    EXPECT_EQ(ReadWholeFile(out / "sub" / "b.bin"), BinarySample());
    EXPECT_EQ(ReadWholeFile(out / "a.txt"), "alpha\n");
}

TEST(ZipFile, DeflatedEntriesOfAForeignArchiveStayCompressed)
{
    TempFolder temp;
    const std::string text(5000, 'x');
    WriteWholeFile(temp.Root() / "big.txt", text);
    {
        WorkingFolder here(temp.Root());
        ASSERT_EQ(RunProgram({"zip", "-9", "-q", "deflated.zip", "big.txt"}), 0);
    }
    std::ifstream in(temp.Root() / "deflated.zip", std::ios::binary);
    ZipFile zip;
    zip.Read(in);
    ASSERT_EQ(zip.directory.size(), 1u);
    EXPECT_EQ(zip.directory[0].compressionMethod, 8);
    EXPECT_LT(zip.datas.at("big.txt").size(), text.size());
    EXPECT_THROW(zip.ExtractTo(temp.Path("out")), CException);
}

TEST(ZipFile, EmptyArchiveIsOnlyTheEndRecord)
{
    const std::string bytes = Written(ZipFile());
    ASSERT_EQ(bytes.size(), 22u);
    EXPECT_EQ(bytes, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    const ZipFile back = ReadBack(bytes);
    EXPECT_TRUE(back.datas.empty());
    EXPECT_TRUE(back.directory.empty());
}

TEST(ZipFile, NotAnArchiveLeavesItEmpty)
{
    const ZipFile back = ReadBack("just some text, long enough to look at");
    EXPECT_TRUE(back.datas.empty());
    EXPECT_TRUE(back.directory.empty());
}

TEST(ZipFile, SecondAddOfANameIsRefusedAndTheFirstContentStays)
{
    ZipFile zip;
    Add(zip, "a", "first");
    std::istringstream second("second");
    EXPECT_FALSE(zip.AddFile("a", second));
    EXPECT_EQ(zip.datas.at("a"), "first");
    EXPECT_EQ(zip.directory.size(), 1u);
}

TEST(ZipFile, InconsistentDirectoryIsRefusedByAddAndByTheWriter)
{
    ZipFile zip;
    Add(zip, "a", "1");
    zip.datas.erase("a");
    std::istringstream data("2");
    EXPECT_FALSE(zip.AddFile("b", data));
    std::ostringstream out;
    try
    {
        out << zip;
        FAIL() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "ZipFile is corrupted, a directory entry does not exist in datas(", 0),
                  0u);
    }
}

std::string ErrorReading(const std::string& bytes)
{
    try
    {
        ReadBack(bytes);
    }
    catch (const CException& e)
    {
        return e.what();
    }
    return "(no error)";
}

std::string OneEntryArchive()
{
    ZipFile zip;
    std::istringstream data("hello");
    zip.AddFile("h.txt", data);
    return Written(zip);
}

TEST(ZipFile, StructuralFaultsAreRejected)
{
    const std::string good = OneEntryArchive();
    const std::size_t central = good.size() - 22 - 46 - 5;
    const std::size_t end = good.size() - 22;

    struct Case
    {
        const char* what;
        std::string bytes;
        std::string messageStart;
    };
    std::string secondDisk = good;
    secondDisk.replace(end + 4, 2, Le16(1));
    std::string countsDiffer = good;
    countsDiffer.replace(end + 10, 2, Le16(2));
    std::string badEnd = good.substr(0, end) + "PK\x07\x08" + good.substr(end + 4);
    std::string dataDescriptor = good;
    dataDescriptor.replace(14, 12, std::string(12, '\0')); // CRC and sizes left to a trailing descriptor
    std::string hugeSize = good;
    hugeSize.replace(central + 20, 8, Le32(0x7FFFFFF0) + Le32(0x7FFFFFF0));
    hugeSize.replace(18, 8, Le32(0x7FFFFFF0) + Le32(0x7FFFFFF0));
    hugeSize.replace(end + 16, 4, Le32(0x7FFFFFF0u + 35u));

    const Case cases[] = {
        {"second disk", secondDisk,
         "We dont support more than one disk, this disk id is 1the central dir records start on disk 0("},
        {"entry counts differ", countsDiffer, "We dont support more than one disk, this disk id is ("},
        {"bad end signature", badEnd,
         "incorrect file format, signature of end dir central in zip file is 134695760("},
        {"data descriptor", dataDescriptor,
         "incorrect file format, signature of end dir central in zip file is"},
        {"truncated", good.substr(0, good.size() - 10), "incorrect file format"},
        {"size beyond the end", hugeSize, "incorrect file format, signature of end dir central"},
    };
    for (const Case& c : cases)
    {
        const std::string error = ErrorReading(c.bytes);
        EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << c.what << ": " << error;
    }
}

TEST(ZipFile, LocalHeaderThatDisagreesWithTheDirectoryIsRejected)
{
    std::string bytes = OneEntryArchive();
    bytes.replace(14, 4, Le32(1234)); // local CRC-32
    const std::string error = ErrorReading(bytes);
    const std::string expected =
        "incorrect local header always <local value>[<directory value>]\n" + std::string(284, ' ') +
        "crc32, compressedsize, uncompressed, compressmethod, filename \n1234[" +
        std::to_string(ZipFile::Crc32("hello")) + "]\n5[5]\n5[5]\n0[0]\nh.txt[h.txt]\n(";
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
}

// An archive with one stored entry per name, built by our writer with a chosen header.
ZipFile ArchiveWith(const std::string& name, std::uint16_t versionMadeBy = 0, std::uint32_t external = 0)
{
    ZipFile zip;
    std::istringstream data("payload");
    zip.AddFile(name, data);
    zip.directory.back().versionMadeBy = versionMadeBy;
    zip.directory.back().externalAttributes = external;
    return ReadBack(Written(zip));
}

TEST(ZipFile, ExtractionRefusesNamesThatLeaveTheTargetFolder)
{
    TempFolder temp;
    const fs::path target = temp.Root() / "target";
    const struct
    {
        ZipFile zip;
        const char* reason;
    } cases[] = {
        {ArchiveWith("/tmp/evil"), "absolute names are not extracted"},
        {ArchiveWith("../evil"), "a \"..\" component would leave the target folder"},
        {ArchiveWith("a/../../evil"), "a \"..\" component would leave the target folder"},
        {ArchiveWith("a/.."), "a \"..\" component would leave the target folder"},
        {ArchiveWith("link", 0x0314, 0120777u << 16), "links are not extracted"},
    };
    for (const auto& c : cases)
    {
        try
        {
            c.zip.ExtractTo(target.string());
            ADD_FAILURE() << "extracted " << c.zip.directory[0].name;
        }
        catch (const CException& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(temp.Root() / "evil"));
    EXPECT_FALSE(fs::exists("/tmp/evil") && ReadWholeFile("/tmp/evil") == "payload");
}

TEST(ZipFile, ExtractionDoesNotFollowALinkAlreadyInTheTargetFolder)
{
    TempFolder temp;
    const fs::path target = temp.Root() / "target";
    const fs::path outside = temp.Root() / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, target / "sub");
    EXPECT_THROW(ArchiveWith("sub/file").ExtractTo(target.string()), CException);
    EXPECT_FALSE(fs::exists(outside / "file"));
}

TEST(ZipFile, ExtractionWritesNothingWhenAnyEntryIsRefused)
{
    TempFolder temp;
    ZipFile zip;
    Add(zip, "good.txt", "fine");
    Add(zip, "../bad.txt", "evil");
    EXPECT_THROW(zip.ExtractTo(temp.Path("t")), CException);
    EXPECT_FALSE(fs::exists(temp.Root() / "t" / "good.txt"));
    EXPECT_FALSE(fs::exists(temp.Root() / "bad.txt"));
}

TEST(ZipFile, ExtractionRefusesDamagedData)
{
    TempFolder temp;
    ZipFile zip = ArchiveWith("a.txt");
    zip.datas["a.txt"][0] ^= 1;
    EXPECT_THROW(zip.ExtractTo(temp.Root().string()), CException);
    EXPECT_FALSE(fs::exists(temp.Root() / "a.txt"));
}

} // namespace
