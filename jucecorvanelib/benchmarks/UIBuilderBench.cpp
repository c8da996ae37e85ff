// The UI builder on a generated layout of 5,000 components (loops, a template used in a loop,
// styles and connections) built into a root component, beside the bare parse of the same file,
// with the peak of heap memory each needs.

#include "jucecorvanelib/benchmarks/HeapPeak.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderCore.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace Corvane::JuceCorvaneLib::DeclarativeUI;

// 50 panels of 33 rows, each row a template use of three components: 5,000 components with the
// panels, and one connection per panel.
std::string GeneratedLayout()
{
    return R"(<gui syntax_version="2">
  <constants><double name="RowHeight" value="20"/></constants>
  <predefined-styles>
    <predefined-style title="Cell" h="RowHeight-2" bg-color="#FF303840"/>
    <predefined-style title="Text:Cell" y="2" h="14" text-color="#FFE0E0E0"/>
  </predefined-styles>
  <templates>
    <template id="Row">
      <attribute type="string" name="Name"/>
      <attribute type="double" name="Y"/>
      <components>
        <smartcomponent title="R${Name}" predefined-style="Cell" x="0" y="Y" w="PW">
          <label title="L${Name}" predefined-style="Text" x="2" w="80" text="${Name}"/>
          <label title="V${Name}" predefined-style="Text" x="90" w="80" text="value"/>
        </smartcomponent>
      </components>
    </template>
  </templates>
  <components x="0" y="0" w="PW" h="PH">
    <for src="a" from="0" to="4">
      <for src="b" from="0" to="9">
        <smartcomponent title="P${a}_${b}" x="b*200" y="a*700" w="190" h="690">
          <for src="r" from="0" to="32"><template:Row Name="${a}_${b}_${r}" Y="r*RowHeight"/></for>
        </smartcomponent>
      </for>
    </for>
  </components>
  <actions>
    <for src="a" from="0" to="4">
      <for src="b" from="0" to="9">
        <connect src="P${a}_${b}" signal="IsNotVisible" dest="R${a}_${b}_0" slot="CloseComponentVoid"/>
      </for>
    </for>
  </actions>
</gui>
)";
}

const std::string& LayoutFile()
{
    static const std::string path = []
    {
        const auto file = std::filesystem::temp_directory_path() / "uibuilder-bench-layout.xml";
        std::ofstream(file) << GeneratedLayout();
        return file.string();
    }();
    return path;
}

void BM_BuildLayout(benchmark::State& state)
{
    // Kept to the end of the process: the library's singletons outlive this function's statics.
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI;
    benchmark::DoNotOptimize(juce);
    const std::string& file = LayoutFile();
    std::size_t components = 0;
    long long peak = 0;
    for (auto _ : state)
    {
        const long long before = Corvane::Benchmarks::ResetHeapPeak();
        SmartComponent root("root");
        root.setSize(2000, 3500);
        {
            BasicUIBuilder builder(nullptr, &root);
            if (!builder.BuildUI(file, {}, {}, false))
            {
                state.SkipWithError(builder.GetLastError().c_str());
                break;
            }
            components = builder.GetSharedState().namedComponents.size() - 1;
            peak = Corvane::Benchmarks::HeapPeakSince(before);
        }
        root.DeleteAllSmartChildren();
    }
    state.counters["components"] = static_cast<double>(components);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuildLayout)->Unit(benchmark::kMillisecond);

void BM_ParseLayout(benchmark::State& state)
{
    const std::string& file = LayoutFile();
    long long peak = 0;
    for (auto _ : state)
    {
        const long long before = Corvane::Benchmarks::ResetHeapPeak();
        auto document = ParseLayoutFile(file, false);
        benchmark::DoNotOptimize(document);
        peak = Corvane::Benchmarks::HeapPeakSince(before);
    }
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ParseLayout)->Unit(benchmark::kMillisecond);

} // namespace
