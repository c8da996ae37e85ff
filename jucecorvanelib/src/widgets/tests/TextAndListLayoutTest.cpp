// Text boxes and combo boxes built from a layout file by the UI builder: placed, bound, the combo
// box's submenu read by the combo box instead of being built as a widget, and the combo box (not
// the text box) given a parameter tooltip.

#include "jucecorvanelib/src/widgets/Combobox.h"
#include "jucecorvanelib/src/widgets/TextBox.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

TEST(TextAndListLayout, BuiltFromALayoutFile)
{
    auto built = DeclarativeUI::Testing::PrepareLayout(R"(<gui syntax_version="2">
      <sharedcomponents><messagemanager/></sharedcomponents><components x="0" y="0" w="PW" h="PH">
        <textbox title="Name" x="10" y="10" w="120" h="24" editable="1" data-type="filename"/>
        <textbox title="Count" x="140" y="10" w="60" h="24" param="2" data-type="dec"/>
        <combobox title="Mode" x="10" y="50" w="120" h="24" param="1" display-order="2_0">
          <submenu title="More" display-order="1"/>
        </combobox>
      </components></gui>)");
    built.builder->parameters.Parameter(1).items = {"Off", "Low", "High"};
    built.builder->parameters.Parameter(2).items = {"0", "1"};
    DeclarativeUI::Testing::UseQuietMessageManager(built);
    DeclarativeUI::Testing::Run(built);
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();

    auto* name = dynamic_cast<TextBox*>(&built.Get("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getBounds(), juce::Rectangle<int>(10, 10, 120, 24));
    EXPECT_TRUE(name->IsEditable());
    name->SetTextBoxText("a/b:c");
    EXPECT_EQ(name->GetText(), "abc");

    auto* mode = dynamic_cast<Combobox*>(&built.Get("Mode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetText(), "Off");
    ASSERT_EQ(mode->GetSubmenus().size(), 1u);
    EXPECT_EQ(mode->GetSubmenus()[0].title, "More");
    EXPECT_EQ(mode->GetParamToDisplay(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(mode->getNumChildComponents(), 0);

    const auto* tooltips = built.builder->GetSharedState().paramTooltipManager;
    ASSERT_NE(tooltips, nullptr);
    EXPECT_EQ(tooltips->GetComponents().count(mode), 1u);
    EXPECT_EQ(tooltips->GetComponents().count(&built.Get("Count")), 0u) << "a bound text box has none";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
