#pragma once

#include <streambuf>

namespace Corvane
{

// Keeps std::cout usable for the logger's console diagnostics: records the stream buffer that
// std::cout had when logging started and puts it back when logging ends.
class CLogConsoleManager
{
public:
    CLogConsoleManager();
    ~CLogConsoleManager();
    CLogConsoleManager(const CLogConsoleManager&) = delete;
    CLogConsoleManager& operator=(const CLogConsoleManager&) = delete;

private:
    std::streambuf* m_coutBuffer;
};

} // namespace Corvane
