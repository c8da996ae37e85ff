#include "TestDoubles.h"
#include "ValuePrinter.h"
#include "httploom/api/RegisterOption.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::LoomApi::Test
{
namespace
{

using Options = std::map<std::string, std::string>;

TEST(RegisterOptionTest, PublishesKeysAndLabelsWithoutTheDevice)
{
    PrimaryApi api(nullptr);
    RegisterOption(api, "/clock/source_options", std::vector<std::string>{"internal", "adat", "word"},
                   std::vector<std::string>{"Internal", "ADAT", "WORD"});
    RegisterOption(api, "/empty_options", std::vector<std::string>{}, std::vector<std::string>{});
    EXPECT_FALSE(api.GetSet("/clock/source_options"));

    const struct
    {
        const char* path;
        Options expected;
    } cases[] = {
        {"/clock/source_options", {{"keys", "internal,adat,word"}, {"labels", "Internal,ADAT,WORD"}}},
        {"/empty_options", {{"keys", ""}, {"labels", ""}}},
    };
    for (const auto& c : cases)
    {
        Value result;
        ASSERT_EQ(api.GetGet(c.path)(nullptr, result), Status::Ok) << c.path;
        EXPECT_EQ(result, Value(c.expected)) << c.path;
    }
}

} // namespace
} // namespace Corvane::LoomApi::Test
