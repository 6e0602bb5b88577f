#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Material;
class Node;
}  // namespace vb

// One part slot of a customer PC, one record type per category so that a PC lists its slots by
// kind. `Component` is the part's node inside the PC, named after its category.
struct CPU {
    vb::Ref<vb::Node> Component;
    bool canRepair = false;
};
struct GPU {
    vb::Ref<vb::Node> Component;
    bool canRepair = false;
};
struct RAM {
    vb::Ref<vb::Node> Component;
    bool canRepair = false;
};
struct FAN {
    vb::Ref<vb::Node> Component;
    bool canRepair = false;
};
struct HD {
    vb::Ref<vb::Node> Component;
    bool canRepair = false;
};
struct Supply {
    vb::Ref<vb::Node> Component;
    bool canRepair = false;
};

// The per-PC component record on the root of every customer PC template. When the PC is first
// shown on the bench it draws which parts are damaged into the job's repair and billing lists,
// and shortly after shows them see-through so the player sees the gaps.
class Components : public vb::Behaviour {
public:
    std::vector<::CPU> CPU;
    std::vector<::GPU> GPU;
    std::vector<::RAM> RAM;
    std::vector<::FAN> FAN;
    std::vector<::HD> HD;
    std::vector<::Supply> Supply;
    std::shared_ptr<vb::Material> FullTransparentMat;
    std::int32_t rand = 0;
    std::int32_t TComp = 4;
    std::vector<vb::Ref<vb::Node>> DamageItemss;

    void RandomGenerateRepairComponent();
    void AddComponentToList(vb::Node* component, const std::string& componentName, int index);
    void changeMatrial();

    // The part node of slot `slot` of category index `category`; null when there is none.
    vb::Node* SlotComponent(int category, int slot) const;
    int SlotCount(int category) const;

protected:
    void on_first_frame() override;
};

// What scripts may reach of Components (Components_bindings.cpp).
void bind_Components(vb::Bindings& bindings);
