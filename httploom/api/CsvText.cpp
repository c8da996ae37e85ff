#include "httploom/api/CsvText.h"

namespace Corvane::LoomApi
{

std::set<std::string> ToStringSet(const std::string& text)
{
    std::set<std::string> pieces;
    if (text.empty())
        return pieces;
    std::string::size_type start = 0;
    for (;;)
    {
        const auto comma = text.find(',', start);
        pieces.insert(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return pieces;
}

} // namespace Corvane::LoomApi
