#include "slcc/src/Controller/SUSBParameterInfo.h"

#include "basictools/math/mapping/PotardMappingUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using Corvane::SUSBParameterInfo;
using Corvane::UsbIds;

namespace
{

TEST(ParameterDescription, Defaults)
{
    const SUSBParameterInfo info;
    EXPECT_FALSE(info.internal);
    EXPECT_EQ(info.id, 0xFFFFFFFFu);
    EXPECT_EQ(info.singleId, -1);
    EXPECT_EQ(info.usbIds.type, 0);
    EXPECT_EQ(info.usbIds.interfaceId, 0xFFFFFFFFu);
    EXPECT_EQ(info.usbIds.entityId, 0xFFFFFFFFu);
    EXPECT_EQ(info.usbIds.address, 0xFFFFFFFFu);
    EXPECT_EQ(info.itemSize, -1);
    EXPECT_TRUE(info.resetable);
    EXPECT_EQ(info.defaultNormValue, 0.5f);
    EXPECT_EQ(info.mappingName, "linear");
    EXPECT_EQ(info.mapping.kind, 1);
    EXPECT_EQ(info.mapping.minimum, 0.0f);
    EXPECT_EQ(info.mapping.maximum, 1.0f);
    EXPECT_EQ(info.pollFrequency, 8u);
    EXPECT_TRUE(info.sendToDevice);
    EXPECT_EQ(info.valType, 6);
    EXPECT_EQ(info.value.GetType(), Corvane::ParamValue::kType_Float);
    EXPECT_EQ(info.value.GetFloat(), 0.0f);
}

TEST(ParameterDescription, CopiesCarryEveryPartIndependently)
{
    auto* view = reinterpret_cast<Corvane::JuceCorvaneLib::DeclarativeUI::IViewControlled*>(0x1000);
    auto source = std::make_unique<SUSBParameterInfo>();
    source->id = 104;
    source->name = "Gain";
    source->items = {"a", "b"};
    source->mapping =
        Corvane::MappingTools::PotardMappingUtils::CreateMappingFromName("Exp(3)", 2, -10.0f, 10.0f);
    source->defaultValue.SetBytes("a default text longer than eight", 32);
    const float f = 0.25f;
    source->value.SetData(&f, Corvane::ParamValue::kType_Float, 4);
    source->views.insert(view);

    SUSBParameterInfo copied(*source);
    SUSBParameterInfo assigned;
    assigned = *source;
    const float expected = source->mapping.current->Map(0.5f);
    source.reset();
    for (const SUSBParameterInfo* info : {&copied, &assigned})
    {
        EXPECT_EQ(info->id, 104u);
        EXPECT_EQ(info->name, "Gain");
        EXPECT_EQ(info->items.size(), 2u);
        EXPECT_EQ(info->mapping.kind, 5);
        EXPECT_EQ(info->mapping.current->Map(0.5f), expected);
        EXPECT_EQ(info->mapping.minimum, -10.0f);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(info->defaultValue.GetBytes()), 32),
                  "a default text longer than eight");
        EXPECT_EQ(info->value.GetFloat(), 0.25f);
        EXPECT_EQ(info->views, std::set<Corvane::JuceCorvaneLib::DeclarativeUI::IViewControlled*>{view});
    }

    SUSBParameterInfo& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.items.size(), 2u);
    EXPECT_EQ(assigned.views.size(), 1u);
    EXPECT_EQ(assigned.mapping.current->Map(0.5f), expected);
}

TEST(UsbIdsOrder, ByKindInterfaceEntityAddressOnly)
{
    UsbIds a;
    a.type = -1;
    UsbIds b;
    b.type = 0;
    b.interfaceId = 0;
    EXPECT_TRUE(a < b); // the kind compares signed
    UsbIds c = b;
    c.entityId = 5;
    UsbIds d = b;
    d.entityId = 5;
    d.address = 0;
    EXPECT_TRUE(d < c);
    UsbIds e = c;
    e.request = 9;
    e.requestValue = 3;
    e.recipient = 3;
    EXPECT_FALSE(e < c);
    EXPECT_FALSE(c < e);
    std::map<UsbIds, int> blocks{{c, 1}};
    EXPECT_EQ(blocks.count(e), 1u);
}

} // namespace
