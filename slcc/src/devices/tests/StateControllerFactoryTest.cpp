#include "slcc/src/devices/StateControllerFactory.h"
#include "slcc/src/devices/Sonicloom2StateController.h"
#include "slcc/src/devices/Sonicloom4StateController.h"
#include "slcc/src/devices/SonicloomExStateController.h"
#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "ShellFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Corvane::SonicLoom;
using Corvane::SonicLoom::Testing::Shell;

namespace
{

TEST(StateControllerFactory, EachProductIdGetsItsModelsController)
{
    struct Case
    {
        std::uint16_t productId;
        const char* folder;
        const std::type_info* type;
    };
    const Case cases[] = {
        {44802, "SonicLoom2", &typeid(RA2::Sonicloom2StateController)},
        {44804, "SonicLoom4", &typeid(SL4::Sonicloom4StateController)},
        {44814, "SonicLoomEx", &typeid(SLEX::SonicloomExStateController)},
        {44832, "Zentor", &typeid(SlZentor::SonicloomZentorStateController)},
        // The rack's control processor and unknown models get none.
        {44833, "Zentor", nullptr},
        {45024, "SonicLoom4", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.productId);
        Shell fixture(c.folder);
        auto controller = MakeDeviceStateController(c.productId, fixture.shell, nullptr,
                                                    fixture.shell.GetParameterDescriptors());
        if (c.type == nullptr)
        {
            EXPECT_EQ(controller, nullptr);
            continue;
        }
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(typeid(*controller), *c.type);
    }
}

} // namespace
