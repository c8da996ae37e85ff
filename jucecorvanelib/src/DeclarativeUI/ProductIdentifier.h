#pragma once

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The product identifier of the running application (process-wide), set by the application at
// start-up; the root view asks for this product's information page with it.
int GetProductIdentifier();
void SetProductIdentifier(int identifier);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
