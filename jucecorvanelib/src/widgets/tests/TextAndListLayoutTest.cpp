// Text boxes and combo boxes built from a layout file by the UI builder: placed, bound, and the
// combo box's submenu read by the combo box instead of being built as a widget.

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
    auto built = DeclarativeUI::Testing::PrepareLayout(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
        <textbox title="Name" x="10" y="10" w="120" h="24" editable="1" data-type="filename"/>
        <combobox title="Mode" x="10" y="50" w="120" h="24" param="1" display-order="2_0">
          <submenu title="More" display-order="1"/>
        </combobox>
      </components></gui>)");
    built.builder->parameters.Parameter(1).items = {"Off", "Low", "High"};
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
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
