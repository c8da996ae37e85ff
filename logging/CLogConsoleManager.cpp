#include "logging/CLogConsoleManager.h"

#include <iostream>

namespace Corvane
{

CLogConsoleManager::CLogConsoleManager() : m_coutBuffer(std::cout.rdbuf())
{
    std::cout.clear();
}

CLogConsoleManager::~CLogConsoleManager()
{
    if (m_coutBuffer != nullptr)
        std::cout.rdbuf(m_coutBuffer);
    std::cout.clear();
}

} // namespace Corvane
