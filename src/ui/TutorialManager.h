#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
}  // namespace vb

// The world tutorial of the first job: one hint node in the shop shown at a time, advanced by
// the game's own events. Over for good once the first bill is stamped ("firstTime" = 1).
class TutorialManager : public vb::Behaviour {
public:
    std::vector<vb::Ref<vb::Node>> Aray;  // hint of step k

    static TutorialManager* Instance;

    void ActiveNext(int indx);

protected:
    void on_enabled() override;
    void on_destroyed() override;
};

// What scripts may reach of TutorialManager (TutorialManager_bindings.cpp).
void bind_TutorialManager(vb::Bindings& bindings);
