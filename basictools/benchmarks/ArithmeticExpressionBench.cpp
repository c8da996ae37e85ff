#include "basictools/math/ArithmeticExpression.h"

#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>

#include <string>

#ifdef SL_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace
{

// Two attributes as layouts write them: a computed position and a conditional count.
const char* const kExpressions[] = {"PW/2 - 20", "PW > 500 ? 3 : 2"};
constexpr int kEvaluations = 1000000;

using Constants = absl::flat_hash_map<std::string, double>;

std::pair<bool, double> Lookup(const void* context, const char* name, std::size_t length)
{
    const auto& constants = *static_cast<const Constants*>(context);
    const auto it = constants.find(absl::string_view(name, length));
    return it == constants.end() ? std::pair<bool, double>{false, 0.0}
                                 : std::pair<bool, double>{true, it->second};
}

void LayoutExpression(benchmark::State& state)
{
    const Constants constants{{"PW", 800.0}, {"PH", 600.0}, {"W", 40.0}};
    const char* text = kExpressions[state.range(0)];
    for (auto _ : state)
    {
        Corvane::ArithmeticExpression expression(text);
        benchmark::DoNotOptimize(expression.Evaluate(&constants, &Lookup));
    }
    state.SetLabel(text);
}
BENCHMARK(LayoutExpression)->Arg(0)->Arg(1)->Iterations(kEvaluations);

#ifdef SL_HAVE_MUPARSER
// The peer parses the text and evaluates it each time, as the layout builder does.
void MuparserParseAndEvaluate(benchmark::State& state)
{
    double pw = 800.0;
    mu::Parser parser;
    parser.DefineVar("PW", &pw);
    const std::string text = kExpressions[state.range(0)];
    for (auto _ : state)
    {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(text);
}
BENCHMARK(MuparserParseAndEvaluate)->Arg(0)->Arg(1)->Iterations(kEvaluations);

// The peer's best case: compiled once, evaluated many times.
void MuparserEvaluateCompiled(benchmark::State& state)
{
    double pw = 800.0;
    mu::Parser parser;
    parser.DefineVar("PW", &pw);
    parser.SetExpr(kExpressions[state.range(0)]);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(kExpressions[state.range(0)]);
}
BENCHMARK(MuparserEvaluateCompiled)->Arg(0)->Arg(1)->Iterations(kEvaluations);
#endif

} // namespace
