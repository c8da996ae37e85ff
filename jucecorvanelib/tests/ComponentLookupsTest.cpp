// Looking components and action objects up by name for actions and widgets, with the messages
// that name what is missing and where.

#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::MessageOf;

TEST(ComponentLookups, RegisteredNamesAnswerAndMissingOnesNameContextAndExtra)
{
    SShared shared;
    SmartComponent volume("Volume");
    shared.namedComponents["Volume"] = &volume;
    shared.namedComponents["Released"] = nullptr;
    shared.componentListeners["Tabs"] = std::make_unique<ISmartComponentListener>("Tabs");
    shared.componentListeners["Gone"] = nullptr;

    EXPECT_EQ(GetRequiredComponent(shared, "Volume", "ctx", "more"), &volume);
    EXPECT_EQ(GetRequiredComponentListener(shared, "Tabs", "", ""), shared.componentListeners["Tabs"].get());

    const struct
    {
        bool listener;
        const char *name, *context, *extra, *message;
    } cases[] = {
        {false, "X", "", "", "Mandatory component X not found."},
        {false, "X", "knob-mover", "", "[knob-mover] Mandatory component X not found."},
        {false, "X", "", "see the layout", "Mandatory component X not found. see the layout"},
        {false, "Released", "T", "x", "[T] Mandatory component Released not found. x"},
        // A component name is not an action name, nor the other way round.
        {false, "Tabs", "", "", "Mandatory component Tabs not found."},
        {true, "Volume", "", "", "Mandatory component listener Volume not found."},
        {true, "Gone", "group", "", "[group] Mandatory component listener Gone not found."},
    };
    for (const auto& c : cases)
    {
        std::string message;
        try
        {
            if (c.listener)
                GetRequiredComponentListener(shared, c.name, c.context, c.extra);
            else
                GetRequiredComponent(shared, c.name, c.context, c.extra);
        }
        catch (const std::exception& error)
        {
            message = MessageOf(error);
        }
        EXPECT_EQ(message, c.message) << c.name;
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
