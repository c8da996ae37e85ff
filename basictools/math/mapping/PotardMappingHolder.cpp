#include "basictools/math/mapping/PotardMappingHolder.h"

#include "basictools/math/mapping/BipolarExpPotardMapping.h"
#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"
#include "basictools/math/mapping/BipolarVariableRizoviInvPowPotardMapping.h"
#include "basictools/math/mapping/EnveloppeTimeMapping.h"
#include "basictools/math/mapping/ExponentialPotardMapping.h"
#include "basictools/math/mapping/HarmonicMapping.h"
#include "basictools/math/mapping/IPotardMappingCustom.h"
#include "basictools/math/mapping/InvPolynomialPotardMapping.h"
#include "basictools/math/mapping/InversePotardMapping.h"
#include "basictools/math/mapping/LinearPotardMapping.h"
#include "basictools/math/mapping/MixerTimeMapping.h"
#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"
#include "basictools/math/mapping/PolynomialPotardMapping.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/ReversePotardMapping.h"
#include "basictools/math/mapping/SemiToneToFreqMapping.h"
#include "basictools/math/mapping/VuMeterMapping.h"

#include <new>
#include <type_traits>
#include <utility>

namespace Corvane::MappingTools
{

namespace
{
// Calls visit(Kind*) with the built-in class of a kind number (1..15).
template <class Visit> void WithKindClass(int kind, Visit&& visit)
{
    switch (kind)
    {
    case 1:
        visit(static_cast<LinearPotardMapping*>(nullptr));
        break;
    case 2:
        visit(static_cast<ReversePotardMapping*>(nullptr));
        break;
    case 3:
        visit(static_cast<PolynomialPotardMapping*>(nullptr));
        break;
    case 4:
        visit(static_cast<InvPolynomialPotardMapping*>(nullptr));
        break;
    case 5:
        visit(static_cast<ExponentialPotardMapping*>(nullptr));
        break;
    case 6:
        visit(static_cast<BipolarExpPotardMapping*>(nullptr));
        break;
    case 7:
        visit(static_cast<BipolarPolynomialPotardMapping*>(nullptr));
        break;
    case 8:
        visit(static_cast<BipolarVariableRizoviInvPowPotardMapping*>(nullptr));
        break;
    case 9:
        visit(static_cast<EnveloppeTimeMapping*>(nullptr));
        break;
    case 10:
        visit(static_cast<MixerTimeMapping*>(nullptr));
        break;
    case 11:
        visit(static_cast<VuMeterMapping*>(nullptr));
        break;
    case 12:
        visit(static_cast<HarmonicMapping*>(nullptr));
        break;
    case 13:
        visit(static_cast<PiecewiseLinearPotardMapping*>(nullptr));
        break;
    case 14:
        visit(static_cast<InversePotardMapping*>(nullptr));
        break;
    case 15:
        visit(static_cast<SemiToneToFreqMapping*>(nullptr));
        break;
    default:
        break;
    }
}
} // namespace

void PotardMappingHolder::SetCustom(const IPotardMappingCustom* custom)
{
    DestroyObject();
    storage.custom = custom;
    current = custom;
    kind = kCustomKind;
    hasOwnRange = custom->HasOwnRange();
}

void PotardMappingHolder::DestroyObject()
{
    if (current && kind != kCustomKind)
        current->~IPotardMapping();
    current = nullptr;
}

void PotardMappingHolder::ResetToLinear()
{
    Emplace<LinearPotardMapping>();
}

void PotardMappingHolder::CopyMappingFrom(const PotardMappingHolder& other)
{
    if (other.kind == kCustomKind)
    {
        SetCustom(other.storage.custom);
        return;
    }
    WithKindClass(other.kind,
                  [&](auto* tag)
                  {
                      using Kind = std::remove_pointer_t<decltype(tag)>;
                      DestroyObject();
                      current = new (storage.bytes) Kind(static_cast<const Kind&>(*other.current));
                      kind = Kind::kKind;
                      hasOwnRange = current->HasOwnRange();
                  });
}

PotardMappingHolder::PotardMappingHolder()
{
    ResetToLinear();
}

PotardMappingHolder::PotardMappingHolder(unsigned mappingType, int precision_, float minimum_, float maximum_,
                                         float order, float rizovi)
{
    ResetToLinear();
    PotardMappingUtils::CreateMappingFromKind(*this, mappingType, order, rizovi);
    minimum = mappingType == 0 ? 0.0f : minimum_;
    maximum = mappingType == 0 ? 1.0f : maximum_;
    precision = precision_;
    finePrecision = precision_;
}

PotardMappingHolder::PotardMappingHolder(const IPotardMappingCustom* custom)
{
    ResetToLinear();
    if (custom)
        SetCustom(custom);
}

PotardMappingHolder::PotardMappingHolder(const PotardMappingHolder& other)
    : minimum(other.minimum), maximum(other.maximum), precision(other.precision),
      finePrecision(other.finePrecision), inverted(other.inverted)
{
    CopyMappingFrom(other);
}

PotardMappingHolder::PotardMappingHolder(PotardMappingHolder&& other) noexcept : PotardMappingHolder(other)
{
    other.ResetToLinear();
}

PotardMappingHolder& PotardMappingHolder::operator=(const PotardMappingHolder& other)
{
    if (this == &other)
        return *this;
    CopyMappingFrom(other);
    minimum = other.minimum;
    maximum = other.maximum;
    precision = other.precision;
    finePrecision = other.finePrecision;
    inverted = other.inverted;
    return *this;
}

PotardMappingHolder& PotardMappingHolder::operator=(PotardMappingHolder&& other) noexcept
{
    if (this == &other)
        return *this;
    *this = other;
    other.ResetToLinear();
    return *this;
}

PotardMappingHolder::~PotardMappingHolder()
{
    DestroyObject();
}

} // namespace Corvane::MappingTools
