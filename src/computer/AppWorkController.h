#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
}
class ApplicationWork;

// Opens work application i when the player presses its desktop icon.
class AppWorkController : public vb::Behaviour {
public:
    std::vector<vb::Ref<ApplicationWork>> appsPnl;  // indexed by the icons' numbers

    // A number with no application behind it opens nothing.
    void _OnClickApp(int i);
};

// What scripts may reach of AppWorkController (AppWorkController_bindings.cpp).
void bind_AppWorkController(vb::Bindings& bindings);
