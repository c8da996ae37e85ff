#include "jucecorvanelib/src/Utils/AliasEntry.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "localization/src/RuntimeTextTranslation.h"
#include "logging/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string_view Name(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

bool IsElement(const xml_tools::Node* node)
{
    return node->type() == rapidxml::node_element;
}

const xml_tools::Attribute* Find(const xml_tools::Node* node, const std::string& name)
{
    return node->first_attribute(name.c_str(), name.size());
}

std::string Text(const xml_tools::Attribute* attribute)
{
    return attribute == nullptr ? std::string() : std::string(attribute->value(), attribute->value_size());
}

bool IsLetter(const std::string& text)
{
    return text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

int LetterPosition(char letter)
{
    return std::tolower(static_cast<unsigned char>(letter)) - 'a';
}

int EvaluateBound(const xml_tools::Attribute* attribute, BasicShared& shared)
{
    if (attribute == nullptr)
        return 0;
    return XMLUtils::Detail::Convert<std::int32_t>(
        XMLUtils::Evaluate(Text(attribute), &shared.numericConstants));
}

// caseCode 0: decimal; 1: lower-case letter; 2: upper-case letter.
std::string Written(int value, int caseCode)
{
    if (caseCode == 0)
        return std::to_string(value);
    return std::string(1, static_cast<char>((caseCode == 1 ? 'a' : 'A') + value));
}

struct ExtraSeries
{
    int offset = 0;
    int caseCode = 0;
};

std::string AliasValue(BasicShared& shared, const std::string& dest,
                       const std::map<std::string, std::string>& aliases)
{
    const stlutils::ConstantTable table(aliases.begin(), aliases.end());
    std::string value = SubstituteConstants(dest, table, shared.isSyntaxV2);
    if (value.size() >= 4 && value.compare(0, 3, "Tr{") == 0 && value.back() == '}')
        value = CSingleton<RuntimeTextTranslation>::getInstance()->TranslateIfMarked(value);
    return value;
}

void ProduceFromReplace(const xml_tools::Node* source, const xml_tools::Node* replace, BasicShared& shared,
                        std::vector<AliasEntry>& entries)
{
    const std::string mainName = Text(replace->first_attribute("src"));
    const std::string fromText = Text(replace->first_attribute("from"));
    const std::string toText = Text(replace->first_attribute("to"));
    int from = 0;
    int to = 0;
    int mainCase = 0;
    if (IsLetter(fromText) && IsLetter(toText))
    {
        mainCase = std::islower(static_cast<unsigned char>(fromText[0])) != 0 ? 1 : 2;
        from = LetterPosition(fromText[0]);
        to = LetterPosition(toText[0]);
    }
    else
    {
        from = EvaluateBound(replace->first_attribute("from"), shared);
        to = EvaluateBound(replace->first_attribute("to"), shared);
    }

    std::map<std::string, ExtraSeries> extras;
    for (int k = 2;; ++k)
    {
        const xml_tools::Attribute* src = Find(replace, "src" + std::to_string(k));
        if (src == nullptr)
            break;
        const xml_tools::Attribute* start = Find(replace, "from" + std::to_string(k));
        const std::string startText = Text(start);
        ExtraSeries series;
        int first = 0;
        if (IsLetter(startText))
        {
            series.caseCode = std::islower(static_cast<unsigned char>(startText[0])) != 0 ? 1 : 2;
            first = LetterPosition(startText[0]);
            if (first + (to - from) > 25)
                throw CException("Can't use letters in array node because it would go after Z.",
                                 SL_SOURCE_FILE, __LINE__);
        }
        else
            first = EvaluateBound(start, shared);
        series.offset = first - from;
        extras[Text(src)] = series;
    }

    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
    {
        std::map<std::string, std::string> aliases;
        if (!mainName.empty())
            aliases[mainName] = Written(to < from ? from + to - i : i, mainCase);
        for (const auto& [name, series] : extras)
            aliases[name] = Written(series.offset + i, series.caseCode);

        bool hasItem = false;
        for (const xml_tools::Node* item = replace->first_node(); item != nullptr;
             item = item->next_sibling())
        {
            if (!IsElement(item) || Name(*item) != "item")
                continue;
            hasItem = true;
            const xml_tools::Attribute* src = item->first_attribute("src");
            xml_tools::require_attribute(src, SL_SOURCE_FILE, __LINE__, "src");
            const xml_tools::Attribute* dest = item->first_attribute("dest");
            xml_tools::require_attribute(dest, SL_SOURCE_FILE, __LINE__, "dest");
            const std::string value = AliasValue(shared, Text(dest), aliases);
            aliases[Text(src)] = value;
            for (int k = 2;; ++k)
            {
                const xml_tools::Attribute* srcK = Find(item, "src" + std::to_string(k));
                if (srcK == nullptr)
                    break;
                const std::string destName = "dest" + std::to_string(k);
                const xml_tools::Attribute* destK = Find(item, destName);
                xml_tools::require_attribute(destK, SL_SOURCE_FILE, __LINE__, destName);
                const std::string valueK = AliasValue(shared, Text(destK), aliases);
                aliases[Text(srcK)] = valueK;
            }
            WriteLog("gui", ELogLevel::Notice,
                     "[XML] Array - Duplicate node - Item - Add one duplicate. Src = ", Text(src),
                     " Dest = ", Text(dest));
            entries.push_back({aliases, source});
        }
        if (!hasItem)
        {
            WriteLog("gui", ELogLevel::Notice,
                     "[XML] Array - Duplicate node - No item - Add one duplicate. Src = ", mainName,
                     " Dest = ", i);
            entries.push_back({std::move(aliases), source});
        }
    }
}

bool ReadsAsNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

std::vector<AliasEntry> ReplaceNodeGetListOfAliasMap(const xml_tools::Node* array, BasicShared& shared)
{
    std::vector<const xml_tools::Node*> sources{array};
    for (const xml_tools::Node* child = array->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (!IsElement(child))
            continue;
        if (Name(*child) == "group")
            sources.push_back(child);
        else if (sources.size() > 1)
        {
            throw CException(
                "Group failed in " + std::string(Name(*array)) +
                    ": as soon as there is a group, we cant have different children - move it to a "
                    "group wihtout replace",
                "ReplaceNodeGetListOfAliasMap", __LINE__);
        }
    }
    std::vector<AliasEntry> entries;
    for (const xml_tools::Node* source : sources)
    {
        bool hasReplace = false;
        for (const xml_tools::Node* child = source->first_node(); child != nullptr;
             child = child->next_sibling())
        {
            if (IsElement(child) && Name(*child) == "replace")
            {
                hasReplace = true;
                ProduceFromReplace(source, child, shared, entries);
            }
        }
        if (!hasReplace)
            entries.push_back({{}, source});
    }
    WriteLog("gui", ELogLevel::Notice, "[XML] Array - Duplicate node ", entries.size(), " times.");
    return entries;
}

void ExpandArray(const xml_tools::Node* array, BasicShared& shared, std::string_view tagFilter,
                 const NodeConsumer& consumer, bool registerAsDouble)
{
    for (const AliasEntry& entry : ReplaceNodeGetListOfAliasMap(array, shared))
    {
        XMLUtils::OverrideStringConstants(entry.aliases, shared.stringConstants, shared.isSyntaxV2);
        if (registerAsDouble)
        {
            for (const auto& [name, text] : entry.aliases)
            {
                double value = 0.0;
                if (ReadsAsNumber(text, value))
                    shared.numericConstants.insert_or_assign(name, value);
            }
        }
        for (xml_tools::Node* child = entry.node->first_node(); child != nullptr;
             child = child->next_sibling())
        {
            if (!IsElement(child))
                continue;
            const std::string_view tag = Name(*child);
            if (!tagFilter.empty() && tag != tagFilter)
                continue;
            if (tag != "replace")
                consumer(child);
        }
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
