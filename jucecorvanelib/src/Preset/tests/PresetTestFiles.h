#pragma once

// The preset archives kept with the tests (they are also the fuzzer's seed corpus).

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace PresetTestFiles
{

inline std::string CorpusFolder()
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/jucecorvanelib/src/Preset/tests/fuzz/corpus/";
}

inline std::string Read(const std::string& name)
{
    std::ifstream in(CorpusFolder() + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace PresetTestFiles
