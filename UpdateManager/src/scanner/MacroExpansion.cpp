#include "UpdateManager/src/scanner/MacroExpansion.h"

#include "UpdateManager/src/ProductInfo.h"
#include "basictools/StandardFolders.h"

#include <functional>

namespace Corvane::UpdateManager
{
namespace
{
// Replaces tokens left to right; an inserted text is never expanded again.
std::string Expand(std::string text, const std::function<bool(const std::string&, std::string&)>& replace)
{
    std::size_t position = 0;
    while (true)
    {
        const std::size_t open = text.find('<', position);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string::npos)
            break;
        std::string replacement;
        if (replace(text.substr(open, close - open + 1), replacement))
        {
            text.replace(open, close - open + 1, replacement);
            position = open + replacement.size();
        }
        else
        {
            position = close + 1;
        }
    }
    return text;
}
} // namespace

std::string ExpandProductMacros(const std::string& text, const ProductInfo& record)
{
    return Expand(text,
                  [&record](const std::string& token, std::string& replacement)
                  {
                      if (token == "<sku>" || token == "<product_id>")
                          replacement = record.key.id;
                      else if (token == "<name>")
                          replacement = record.name;
                      else if (token == "<type>")
                          replacement = record.key.type;
                      else
                      {
                          const std::string name = token.substr(1, token.size() - 2);
                          if (record.properties.count(name) != 1)
                              return false;
                          replacement = record.properties.find(name)->second.data();
                      }
                      return true;
                  });
}

std::string ExpandFolderMacros(const std::string& text)
{
    return Expand(text,
                  [](const std::string& token, std::string& replacement)
                  {
                      std::int32_t index = -1;
                      if (token == "<data>")
                          index = StandardFolder::kProgramData;
                      else if (token == "<user>")
                          index = StandardFolder::kHome;
                      else if (token == "<pf86>")
                          index = StandardFolder::kPrograms;
                      else if (token == "<pf64>")
                          index = StandardFolder::kOtherPrograms;
                      if (index < 0)
                          return false;
                      replacement.clear();
                      GetStandardFolderPath(index, replacement);
                      return true;
                  });
}

} // namespace Corvane::UpdateManager
