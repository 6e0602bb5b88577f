#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace vb {
class Bindings;
}

struct ComponentRecored {
    std::string categoryIndexes;
    std::string ComponentIndexes;
};

// A PC offered as a custom build. Not consulted by the repair job cycle.
class CustomPC : public vb::Behaviour {
public:
    std::int32_t PC_Index = 0;
    std::int32_t slotIndex = 0;
    std::array<bool, 3> components{false, false, false};
    bool PcOnTable = false;
    ComponentRecored componentRecored;
    std::int32_t CasingPrice = 500;
    std::string Picture;  // name of the build's picture in the world's library

    bool checkIfPcReady() const;
};

// What scripts may reach of CustomPC (CustomPC_bindings.cpp).
void bind_CustomPC(vb::Bindings& bindings);
