#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace Corvane::MappingTools
{

class IPotardMappingCustom;
class PotardMappingHolder;
namespace PotardMappingUtils
{
void CreateMappingFromKind(PotardMappingHolder& holder, unsigned mappingType, float order, float rizovi);
}

// A value mapping held by value, with the value range it scales into and the display precisions.
// Every parameter description and many widgets carry one; copying it never allocates. A data-defined
// mapping (kind 16) is referred to, not owned: its creator keeps it alive while holders point at it.
class PotardMappingHolder
{
public:
    static constexpr int kCustomKind = 16;

    // Linear over 0..1.
    PotardMappingHolder();
    // The mapping of a mapping-type number (0..16) with its tag parameters; number 0 forces 0..1.
    // Throws CException for an unknown number or an invalid "Inverse" range.
    PotardMappingHolder(unsigned mappingType, int precision, float minimum, float maximum, float order,
                        float rizovi);
    // Refers to `custom` (kind 16) over 0..1.
    explicit PotardMappingHolder(const IPotardMappingCustom* custom);
    PotardMappingHolder(const PotardMappingHolder& other);
    PotardMappingHolder(PotardMappingHolder&& other) noexcept;
    PotardMappingHolder& operator=(const PotardMappingHolder& other);
    PotardMappingHolder& operator=(PotardMappingHolder&& other) noexcept;
    ~PotardMappingHolder();

    // The active mapping; always points at this holder's storage or at the referenced custom mapping.
    const IPotardMapping* current = nullptr;
    int kind = 1;

private:
    friend void PotardMappingUtils::CreateMappingFromKind(PotardMappingHolder&, unsigned, float, float);

    // Room for any built-in kind: the table of virtual operations and at most five floats.
    static constexpr std::size_t kStorageSize = 2 * sizeof(void*) + 4 * sizeof(float);
    union Storage
    {
        alignas(std::max_align_t) unsigned char bytes[kStorageSize];
        const IPotardMappingCustom* custom;
    };

    // Builds a built-in kind in the storage; a throwing constructor leaves the holder as it was.
    template <class Kind, class... Args> void Emplace(Args... args)
    {
        static_assert(sizeof(Kind) <= kStorageSize, "mapping kind too large for the holder");
        static_assert(alignof(Kind) <= alignof(std::max_align_t), "mapping kind over-aligned");
        static_assert(std::is_nothrow_copy_constructible_v<Kind>, "holders copy mappings without failing");
        Kind built(args...);
        DestroyObject();
        current = new (storage.bytes) Kind(built);
        kind = Kind::kKind;
        hasOwnRange = current->HasOwnRange();
    }
    void SetCustom(const IPotardMappingCustom* custom);
    void DestroyObject();
    void CopyMappingFrom(const PotardMappingHolder& other);
    void ResetToLinear();

    Storage storage;

public:
    float minimum = 0.0f;
    float maximum = 1.0f;
    int precision = -1;
    int finePrecision = -1;
    // Always equal to current->HasOwnRange().
    bool hasOwnRange = false;
    // Users mirror the position (1 - x) around the mapping.
    bool inverted = false;
};

} // namespace Corvane::MappingTools
