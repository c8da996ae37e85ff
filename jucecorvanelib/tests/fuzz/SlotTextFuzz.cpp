// Fuzz target: any slot text either connects or is refused with a message;
// emitting afterwards never crashes.
#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/tests/TestComponent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvane::JuceCorvaneLib::DeclarativeUI;
    if (size == 0)
        return 0;
    static const char* const signals[] = {"Clicked",    "ValueChanged",  "IntFloat", "TextChanged",
                                          "TextIntInt", "DoubleChanged", "DoubleInt"};
    const char* signal = signals[data[0] % 7];
    const std::string_view slotText(reinterpret_cast<const char*>(data + 1), size - 1);
    Testing::TestComponent emitter, receiver;
    SignalConnector(emitter, receiver).CheckConnection(signal, slotText);
    emitter.clicked();
    emitter.valueChanged(1);
    emitter.intFloat(2, 0.5f);
    emitter.textChanged("t");
    emitter.textIntInt("u", 3, 4);
    emitter.doubleChanged(0.25);
    emitter.doubleInt(0.75, 5);
    return 0;
}
