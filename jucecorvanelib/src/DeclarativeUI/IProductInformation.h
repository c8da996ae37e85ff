#pragma once

#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The product-information lookup of the preset manager: the text under a key of a product's
// information document, read as a URL.
class IProductInformation
{
public:
    virtual ~IProductInformation() = default;
    // Nothing when the document is not an object or lacks the key.
    virtual std::optional<std::string> GetProductInfoUrl(int productIdentifier, const std::string& key) = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
