#pragma once

// The shared state of one layout build as the smart components and their parameter bindings read
// it: the GUI-free part (constants, styles, templates, parameter lookup) and what the build adds
// for widgets.

#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include <absl/container/flat_hash_map.h>

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IParameterControllerGenerator;
class SmartComponent;

class SShared : public BasicShared
{
public:
    // The mode in which a pointer warp resets the pointer first.
    static constexpr int kPointerResetMode = 2;

    // Named components of the build; signal connections resolve names here too.
    absl::flat_hash_map<std::string, SmartComponent*> namedComponents;
    // The action objects of the build by title; they live as long as this state.
    absl::flat_hash_map<std::string, std::unique_ptr<ISmartComponentListener>> componentListeners;
    // Makes the controllers of the widgets' parameter bindings; not owned.
    IParameterControllerGenerator* generator = nullptr;
    // When set, a parameter name that the lookup answers with -1 is an error.
    bool strictParamIds = false;
    // Placement checks each component against its parent's bounds.
    bool checkBounds = true;
    int mode = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
