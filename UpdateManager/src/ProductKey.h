#pragma once

#include <string>

namespace Corvane::UpdateManager
{

// Identity of a product the update manager looks after: its sku or numeric id, its type
// ("soft", "firmware", "manual") and its revision ("0" as a rule). Orders the product table.
struct ProductKey
{
    ProductKey() = default;
    ProductKey(std::string inId, std::string inType, std::string inRevision)
        : id(std::move(inId)), type(std::move(inType)), revision(std::move(inRevision))
    {
    }

    std::string id;
    std::string type;
    std::string revision;

    friend bool operator==(const ProductKey& a, const ProductKey& b)
    {
        return a.id == b.id && a.type == b.type && a.revision == b.revision;
    }
    friend bool operator!=(const ProductKey& a, const ProductKey& b) { return !(a == b); }
    // Byte order of id, then type, then revision; a prefix sorts first.
    friend bool operator<(const ProductKey& a, const ProductKey& b)
    {
        if (int c = a.id.compare(b.id); c != 0)
            return c < 0;
        if (int c = a.type.compare(b.type); c != 0)
            return c < 0;
        return a.revision.compare(b.revision) < 0;
    }
};

} // namespace Corvane::UpdateManager
