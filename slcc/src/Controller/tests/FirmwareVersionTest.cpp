#include "slcc/src/Controller/FirmwareVersion.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Corvane::SonicLoom;

namespace
{

TEST(FirmwareVersion, ReleaseNumberGivesTheVersionTextAndMarksTheEarlyRackFirmware)
{
    struct Case
    {
        std::uint16_t productId;
        std::uint16_t release;
        const char* text;
        bool production;
    };
    const Case cases[] = {
        {44832, 0x111, "1.1.1", true},  {44832, 0x112, "1.1.2", false},
        {44832, 0x0000, "0.0.0", true}, {44832, 0x1234, "18.3.4", false},
        {44802, 0x111, "1.1.1", false}, {44814, 0x0A0F, "10.0.15", false},
        {44833, 0x100, "1.0.0", false}, {44804, 0xFFFF, "255.15.15", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.productId << " release 0x" << std::hex << c.release);
        EXPECT_EQ(FirmwareVersionText(c.release), c.text);
        EXPECT_EQ(IsProductionFirmware(c.productId, c.release), c.production);
    }
}

} // namespace
