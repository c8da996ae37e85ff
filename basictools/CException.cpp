#include "basictools/CException.h"

#include "basictools/stlutils/StringUtils.h"

namespace Corvane
{

CException::CException(const std::string& message, const char* location, int line)
{
    const std::string lineText = std::to_string(line);
    // Only the file's name: a path would show the folders of the build that threw.
    const std::string where = location != nullptr ? stlutils::after_last_of(location, "/") : "";
    m_text.reserve(message.size() + where.size() + lineText.size() + 3);
    m_text.append(message).append("(").append(where).append(":").append(lineText).append(")");
}

CException::~CException() = default;

const char* CException::what() const noexcept
{
    return m_text.c_str();
}

} // namespace Corvane
