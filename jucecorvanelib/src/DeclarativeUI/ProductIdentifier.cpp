#include "jucecorvanelib/src/DeclarativeUI/ProductIdentifier.h"

#include <atomic>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{
std::atomic<int> productIdentifier{0};
}

int GetProductIdentifier()
{
    return productIdentifier.load();
}

void SetProductIdentifier(int identifier)
{
    productIdentifier.store(identifier);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
