// layouttool <layout.xml> [width height]: builds the layout into a root component of the given
// size (800 × 600 by default) and prints one line per component, depth-first: indentation, name,
// tag and bounds relative to the parent. A failed build prints the builder's last error and
// exits with 1.

#include "jucecorvanelib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>
#include <string>

using namespace Corvane::JuceCorvaneLib::DeclarativeUI;

namespace
{

// Keeps the tag each component was made from.
class TaggingBuilder : public BasicUIBuilder
{
public:
    using BasicUIBuilder::BasicUIBuilder;

    void BuildComponentNode(const Corvane::xml_tools::Node* node, SmartComponent* parent, int depth) override
    {
        const SmartComponent* before = parent->GetLastSmartChild();
        BasicUIBuilder::BuildComponentNode(node, parent, depth);
        const SmartComponent* added = parent->GetLastSmartChild();
        if (added != nullptr && added != before)
        {
            std::string tag(node->name(), node->name_size());
            ResolveGenericComponentTag(node, GetSharedState(), tag);
            tags[added] = tag;
        }
    }

    std::map<const SmartComponent*, std::string> tags;
};

void Print(const SmartComponent& component, const TaggingBuilder& builder, int depth)
{
    for (int i = 0; i < component.getNumChildComponents(); ++i)
    {
        const auto* child = dynamic_cast<const SmartComponent*>(component.getChildComponent(i));
        if (child == nullptr)
            continue;
        const auto tag = builder.tags.find(child);
        const juce::Rectangle<int> b = child->getBounds();
        std::cout << std::string(static_cast<std::size_t>(depth) * 2, ' ') << child->GetTitle() << '\t'
                  << (tag != builder.tags.end() ? tag->second : std::string("-")) << '\t' << b.getX() << ','
                  << b.getY() << ',' << b.getWidth() << ',' << b.getHeight() << '\n';
        Print(*child, builder, depth + 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
    {
        std::cerr << "usage: layouttool <layout.xml> [width height]\n";
        return 2;
    }
    const int width = argc == 4 ? std::atoi(argv[2]) : 800;
    const int height = argc == 4 ? std::atoi(argv[3]) : 600;
    juce::ScopedJuceInitialiser_GUI juce;
    SmartComponent root("root");
    root.setSize(width, height);
    int status = 0;
    {
        TaggingBuilder builder(nullptr, &root);
        if (!builder.BuildUI(argv[1]))
        {
            std::cerr << builder.GetLastError() << '\n';
            status = 1;
        }
        else
            Print(root, builder, 0);
    }
    root.DeleteAllSmartChildren();
    return status;
}
