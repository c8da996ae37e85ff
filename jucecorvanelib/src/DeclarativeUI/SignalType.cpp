#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

const char* SignalTypeName(SignalType kind)
{
    static const char* const names[SignalTypeCount] = {"e_void_void",
                                                       "e_void_int",
                                                       "e_void_int_int",
                                                       "e_void_int_int_int",
                                                       "e_void_int_float",
                                                       "e_void_string",
                                                       "e_void_string_string",
                                                       "e_void_string_int",
                                                       "e_void_string_int_int",
                                                       "e_void_double",
                                                       "e_void_double_double",
                                                       "e_void_double_int",
                                                       "e_void_string_double",
                                                       "e_void_bytes",
                                                       "e_void_string_string_string",
                                                       "e_void_string_string_int",
                                                       "e_void_string_string_double"};
    const auto index = static_cast<std::int32_t>(kind);
    return index >= 0 && index < SignalTypeCount ? names[index] : "";
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
