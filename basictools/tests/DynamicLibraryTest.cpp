#include "basictools/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using Corvane::DynamicLibrary;

namespace
{
using Answer = int (*)();

int call(void* function)
{
    return reinterpret_cast<Answer>(function)();
}

// Bundles are plain folders holding "<folder name>.so".
class Bundles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("sl_bundles_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "plain.bundle");
        fs::create_directories(m_folder / "refusing.bundle");
        fs::copy_file(SL_TEST_PLAIN_LIBRARY, m_folder / "plain.bundle" / "plain.so");
        fs::copy_file(SL_TEST_REFUSING_LIBRARY, m_folder / "refusing.bundle" / "refusing.so");
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string bundle(const char* name) const { return (m_folder / name).string(); }

    fs::path m_folder;
};
} // namespace

TEST(DynamicLibrary, MissingFileKeepsTheLoaderMessage)
{
    DynamicLibrary library;
    EXPECT_FALSE(library.Load("/nonexistent/libnothing.so"));
    EXPECT_EQ(library.GetHandle(), nullptr);
    EXPECT_NE(library.GetLastError().find("libnothing.so"), std::string::npos) << library.GetLastError();
}

TEST(DynamicLibrary, LooksFunctionsUpByName)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.Load(SL_TEST_PLAIN_LIBRARY)) << library.GetLastError();
    EXPECT_TRUE(library.GetLastError().empty());
    void* answer = library.GetFunction("sl_test_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(call(answer), 42);

    EXPECT_EQ(library.GetFunction("sl_missing_function"), nullptr);
    EXPECT_NE(library.GetLastError().find("sl_missing_function"), std::string::npos)
        << library.GetLastError();
    EXPECT_NE(library.GetHandle(), nullptr);
    EXPECT_EQ(library.GetFunction("sl_test_answer"), answer);
}

TEST_F(Bundles, RefusedBundleIsReleasedAtTheFirstEntryCall)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.Load(bundle("refusing.bundle").c_str(), true));
    EXPECT_TRUE(library.IsBundle());
    testing::internal::CaptureStdout();
    EXPECT_EQ(library.GetFunction("sl_test_answer", true), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FAILED what happened here ??? \n");
    EXPECT_EQ(library.GetHandle(), nullptr);
    EXPECT_EQ(library.GetFunction("sl_test_answer"), nullptr);
    EXPECT_TRUE(library.GetLastError().empty());
}

TEST_F(Bundles, BundleWithoutEntryStillServesItsFunctions)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.Load(bundle("plain.bundle").c_str(), true));
    testing::internal::CaptureStdout();
    void* first = library.GetFunction("sl_test_answer", true);
    void* second = library.GetFunction("sl_test_answer", true);
    void* quiet = library.GetFunction("sl_test_answer");
    EXPECT_EQ(library.GetFunction("sl_missing_function"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Bundle Entry not found\nBundle Entry not found\nFunction not found sl_missing_function\n");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, quiet);
    EXPECT_EQ(call(first), 42);
    EXPECT_TRUE(library.GetLastError().empty());
}

TEST_F(Bundles, MissingBundleFailsWithoutLoaderMessage)
{
    DynamicLibrary library;
    EXPECT_FALSE(library.Load(bundle("absent.bundle").c_str(), true));
    EXPECT_FALSE(library.Load(bundle("plain.bundle/plain.so").c_str(), true)); // a file is no bundle
    EXPECT_TRUE(library.GetLastError().empty());
}

TEST(DynamicLibrary, SecondLoadReplacesTheFirst)
{
    DynamicLibrary library;
    ASSERT_TRUE(library.Load(SL_TEST_REFUSING_LIBRARY));
    ASSERT_TRUE(library.Load(SL_TEST_PLAIN_LIBRARY));
    EXPECT_EQ(call(library.GetFunction("sl_test_answer")), 42);
}
