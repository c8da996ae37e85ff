// The plug-in as a host loads it: entry points and the version-1 service over the device model
// with simulated interfaces.

#include "PluginFixture.h"
#include "server/include/IUpdateProvider.h"

#include <cstring>

namespace Corvane::HttpLoom::Test
{
namespace
{

TEST_F(Plugin, EntryPointsRefuseWrongVersionsAndNullManagers)
{
    Start();
    Companion::IService* const sentinel = reinterpret_cast<Companion::IService*>(0x1);
    const struct
    {
        bool withManager;
        int version;
    } refused[] = {{true, 0}, {true, 2}, {false, 1}};
    for (const auto& c : refused)
    {
        Companion::IService* service = sentinel;
        EXPECT_EQ(create(&service, c.withManager ? manager.get() : nullptr, c.version), 1);
        EXPECT_EQ(service, sentinel);
    }
    Companion::IService* service = nullptr;
    ASSERT_EQ(create(&service, manager.get(), 1), 0);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(destroy(service, 2), 1);
    EXPECT_EQ(GetAt(*service, "/api/v1/version", "/api/v1/version").body, R"({"version":"1.0.0"})");
    EXPECT_EQ(destroy(service, 1), 0);
    EXPECT_EQ(destroy(nullptr, 1), 0);
}

TEST_F(Plugin, ServesTheConnectedInterfaces)
{
    ASSERT_EQ(devsim_configure("sl4 serial=B; ra2 serial=A"), 2);
    Start();
    Companion::IService* service = nullptr;
    ASSERT_EQ(create(&service, manager.get(), 1), 0);
    EXPECT_STREQ(service->GetName(), "sonicloomhttpapi_v1");
    EXPECT_EQ(service->GetServantCount(), 82u);
    EXPECT_EQ(GetAt(*service, "/api/v1/devices", "/api/v1/devices").body, R"({"devices":["A","B"]})");
    // The first device, of a model without registry, is an invalid device for model paths.
    auto volume = GetAt(*service, "/api/v1/monitoring/:param", "/api/v1/monitoring/volume");
    EXPECT_EQ(volume.status, 403);

    auto* provider = dynamic_cast<Companion::IUpdateProvider*>(service);
    ASSERT_NE(provider, nullptr);
    char buffer[1001] = {};
    int length = 1000;
    provider->GetUpdate(buffer, length);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(destroy(service, 1), 0);
}

} // namespace
} // namespace Corvane::HttpLoom::Test
