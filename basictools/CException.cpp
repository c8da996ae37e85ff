#include "basictools/CException.h"

namespace Corvane
{

CException::CException(const std::string& message, const char* location, int line)
{
    const std::string lineText = std::to_string(line);
    const std::string where = location != nullptr ? location : "";
    m_text.reserve(message.size() + where.size() + lineText.size() + 3);
    m_text.append(message).append("(").append(where).append(":").append(lineText).append(")");
}

CException::~CException() = default;

const char* CException::what() const noexcept
{
    return m_text.c_str();
}

} // namespace Corvane
