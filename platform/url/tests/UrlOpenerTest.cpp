#include "platform/url/UrlOpener.h"
#include "platform/url/tests/FakeUrlOpener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Corvane
{
namespace
{

using Argv = std::vector<std::string>;

TEST(UrlOpener, OnlyWebAndMailAddressesReachXdgOpen)
{
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"http://example.org/manual", true},
        {"https://example.org/a b?q=$(reboot)", true}, // one argument, no shell
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org", true},
        {"http://", false},
        {"https:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"/usr/share/doc", false},
        {"-h", false},
        {" http://example.org", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        Testing::FakeUrlOpener fake;
        EXPECT_EQ(UrlOpener::Shared()->OpenUrl(c.url), c.opened) << c.url;
        const auto calls = fake.Calls();
        if (c.opened)
            EXPECT_EQ(calls, (std::vector<Argv>{{"xdg-open", c.url}})) << c.url;
        else
            EXPECT_TRUE(calls.empty()) << c.url;
    }
}

TEST(UrlOpener, FilesOnlyByAbsolutePath)
{
    Testing::FakeUrlOpener fake;
    const auto opener = UrlOpener::Shared();
    EXPECT_TRUE(opener->OpenFile("/tmp/manual.pdf"));
    EXPECT_FALSE(opener->OpenFile("manual.pdf"));
    EXPECT_FALSE(opener->OpenFile("-manual.pdf"));
    EXPECT_FALSE(opener->OpenFile(""));
    EXPECT_EQ(fake.Calls(), (std::vector<Argv>{{"xdg-open", "/tmp/manual.pdf"}}));
}

TEST(UrlOpener, FailureOfXdgOpenIsReported)
{
    Testing::FakeUrlOpener fake;
    fake.SetExitStatus(4);
    EXPECT_FALSE(UrlOpener::Shared()->OpenUrl("https://example.org"));
    EXPECT_EQ(fake.Calls().size(), 1u);

    EXPECT_FALSE(UrlOpener(nullptr).OpenUrl("https://example.org"));
}

TEST(UrlOpener, FakeIsRemovedAfterUse)
{
    const auto real = UrlOpener::Shared();
    {
        Testing::FakeUrlOpener fake;
        EXPECT_NE(UrlOpener::Shared(), real);
    }
    EXPECT_EQ(UrlOpener::Shared(), real);
}

TEST(UrlOpener, TheSharedOpenerCanBeReplacedWhileInUse)
{
    const auto real = UrlOpener::Shared();
    std::atomic<bool> stop{false};
    std::thread user(
        [&stop]
        {
            while (!stop.load())
                EXPECT_NE(UrlOpener::Shared(), nullptr);
        });
    for (int i = 0; i < 2000; ++i)
        UrlOpener::SetShared(std::make_shared<UrlOpener>(nullptr));
    stop = true;
    user.join();
    UrlOpener::SetShared(real);
}

} // namespace
} // namespace Corvane
