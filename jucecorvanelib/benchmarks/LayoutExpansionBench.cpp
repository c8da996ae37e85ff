// Expansion of a generated layout of about 5,000 elements (loops, template uses, styles,
// conditions, with scopes and arrays) beside the bare parse of the same text, with the peak of
// heap memory that each needs.

#include "basictools/xml/XmlDocument.h"
#include "jucecorvanelib/benchmarks/HeapPeak.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderCore.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace Corvane;
using namespace Corvane::JuceCorvaneLib;
using namespace Corvane::JuceCorvaneLib::DeclarativeUI;

constexpr int kGroups = 250;

// A layout of about 5,000 elements: 250 groups of 20, each with a template use, a loop, a
// condition, a with scope, an array and styled widgets.
std::string GeneratedLayout()
{
    std::string text = R"(<layout syntax_version="2">
  <predefined-styles>
    <predefined-style title="Base" w="PW" h="20" font="Inter" colour="#202020"/>
    <predefined-style title="Label:Base" h="14" justification="left"/>
    <predefined-style title="Knob:Base" w="40" h="40" image="knob.png"/>
    <predefined-style title="SmallKnob:Knob" w="24" h="24"/>
    <predefined-style title="Strip" W="60" T="strip"/>
  </predefined-styles>
  <templates>
    <template id="Channel">
      <attribute type="double" name="W"/>
      <attribute type="string" name="T" default="ch"/>
      <attribute type="index" name="N" default="0"/>
      <panel title="${T} ${N}" w="W" h="PH">
        <label title="name ${N}" predefined-style="Label"/>
        <for src="b" from="1" to="4">
          <knob title="${T}${N}.eq${b}" predefined-style="Knob" x="(b - 1) * 40"/>
        </for>
        <for src="s" in="A,B,C">
          <button title="${T}${N}${s}.mute" w="W / 2"/>
        </for>
      </panel>
    </template>
  </templates>
  <components>
)";
    for (int g = 1; g <= kGroups; ++g)
    {
        const std::string n = std::to_string(g);
        text += R"(    <panel title="group )" + n + R"(" predefined-style="Base">
      <label title="Label )" +
                n + R"(" predefined-style="Label"/>
      <template:Channel predefined-style="Strip" N=")" +
                n + R"("/>
      <for src="k" from="1" to="4"><knob title=")" +
                n + R"(.${k}" predefined-style="Knob" x="(k - 1) * 40"/></for>
      <if constant=")" +
                n + R"( &gt; 125"><button title="high )" + n + R"("/></if>
      <else><button title="low )" +
                n + R"("/></else>
      <with src="GAIN" double=")" +
                n + R"( / 4"><fader title="gain )" + n + R"(" w="GAIN"/></with>
      <group-box title="meters )" +
                n + R"("><replace src="M" from="1" to="3"/><meter title="m${M}" h="PH - 10"/></group-box>
      <fader title="out )" +
                n + R"(" predefined-style="SmallKnob"/>
      <label title="info )" +
                n + R"(.1" predefined-style="Label" w="PW / 3"/>
      <label title="info )" +
                n + R"(.2" predefined-style="Label" w="PW / 3"/>
      <label title="info )" +
                n + R"(.3" predefined-style="Label" w="PW / 3"/>
      <label title="info )" +
                n + R"(.4" predefined-style="Label" w="PW / 3"/>
      <label title="info )" +
                n + R"(.5" predefined-style="Label" w="PW / 3"/>
    </panel>
)";
    }
    text += "  </components>\n</layout>\n";
    return text;
}

int CountElements(const xml_tools::Node* node)
{
    int count = 0;
    for (const xml_tools::Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() == rapidxml::node_element)
            count += 1 + CountElements(child);
    }
    return count;
}

class LayoutReader : public UIBuilderCore
{
public:
    explicit LayoutReader(BasicShared& state) : UIBuilderCore(state) {}
};

// Reads what a widget reads of most elements: its title, its style and its width.
int ExpandWholeLayout(const std::string& text)
{
    BasicShared shared;
    LayoutReader reader(shared);
    reader.BeginBuild("generated.xml");
    XmlDocument document(text, false, "generated.xml");
    shared.SetSyntaxVersion(2);
    shared.numericConstants = {{"PW", 800.0}, {"PH", 400.0}};
    shared.stringConstants = {{"M", ""}};
    reader.BuildPredefinedStylesNode(document.root->first_node("predefined-styles"));
    reader.BuildTemplatesNode(document.root->first_node("templates"));
    int elements = 0;
    NodeConsumer consumer = [&](xml_tools::Node* element)
    {
        ++elements;
        const xml_tools::Node* style = GetNodePredefinedStyle(shared, element);
        if (const auto title = XMLUtils::GetResolvedAttribute(shared, "title", element, style))
            benchmark::DoNotOptimize(title->size());
        benchmark::DoNotOptimize(
            XMLUtils::GetEvaluatedAttribute<int>("w", element, style, 0, shared.numericConstants));
        // Containers read their children as the builder does.
        if (element->first_node() != nullptr)
            ExpandControlNodes(element, shared, nullptr, 0, consumer, RegisterLoopMacros);
    };
    ExpandControlNodes(document.root->first_node("components"), shared, nullptr, 0, consumer,
                       RegisterLoopMacros);
    return elements;
}

void ReportMemory(benchmark::State& state, long long baseline)
{
    state.counters["peak_heap_kB"] = static_cast<double>(Corvane::Benchmarks::HeapPeakSince(baseline)) / 1024.0;
    const std::string text = GeneratedLayout();
    const XmlDocument document(text, false, "generated.xml");
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["file_elements"] = CountElements(document.root);
}

void BM_ExpandLayout(benchmark::State& state)
{
    const std::string text = GeneratedLayout();
    int elements = 0;
    const long long baseline = Corvane::Benchmarks::ResetHeapPeak();
    for (auto _ : state)
        elements = ExpandWholeLayout(text);
    state.counters["expanded_elements"] = elements;
    ReportMemory(state, baseline);
}

void BM_RawParse(benchmark::State& state)
{
    const std::string text = GeneratedLayout();
    const long long baseline = Corvane::Benchmarks::ResetHeapPeak();
    for (auto _ : state)
    {
        XmlDocument document(text, false, "generated.xml");
        benchmark::DoNotOptimize(document.root);
    }
    ReportMemory(state, baseline);
}

BENCHMARK(BM_ExpandLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawParse)->Unit(benchmark::kMicrosecond);

} // namespace
