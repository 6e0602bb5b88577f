/*
 * Draws the damage of a customer PC and makes the damaged parts see-through. On the first frame,
 * random category and slot pairs are looked up in the six slot arrays, and a part found there is
 * entered in the two job-wide lists of GlobalValues and in the PC's own list. The see-through step
 * runs half a second later and reads the job-wide repair list, so the draw has to come first.
 */
#include "workshop/Components.h"

#include <algorithm>

#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/mesh_renderer.h"

namespace {

constexpr double kSeeThroughDelay = 0.5;

// One template serves all six record types because each has a Component. A slot outside the array
// gives null instead of an invalid read.
template <class Slots>
vb::Node* slot_node(const Slots& slots, int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(slot)].Component.get();
}

bool holds(const std::vector<vb::Ref<vb::Node>>& list, const vb::Node* node) {
    return std::any_of(list.begin(), list.end(), [node](const vb::Ref<vb::Node>& r) { return r == node; });
}

}  // namespace

void Components::on_first_frame() {
    RandomGenerateRepairComponent();
    invoke_after(kSeeThroughDelay, [this] { changeMatrial(); });
}

int Components::SlotCount(int category) const {
    switch (category) {
        case 0:
            return static_cast<int>(CPU.size());
        case 1:
            return static_cast<int>(GPU.size());
        case 2:
            return static_cast<int>(RAM.size());
        case 3:
            return static_cast<int>(FAN.size());
        case 4:
            return static_cast<int>(HD.size());
        case 5:
            return static_cast<int>(Supply.size());
        default:
            return 0;
    }
}

vb::Node* Components::SlotComponent(int category, int slot) const {
    switch (category) {
        case 0:
            return slot_node(CPU, slot);
        case 1:
            return slot_node(GPU, slot);
        case 2:
            return slot_node(RAM, slot);
        case 3:
            return slot_node(FAN, slot);
        case 4:
            return slot_node(HD, slot);
        case 5:
            return slot_node(Supply, slot);
        default:
            return nullptr;
    }
}

void Components::RandomGenerateRepairComponent() {
    vb::Random& random = world().random();
    // The upper bound is left out, so 2 to 4 draws are made. That is a ceiling, not the number of
    // damaged parts: draws of CPU 0, RAM 1, CPU 0 and FAN 0 damage three, since a repeat is
    // dropped and not drawn again.
    TComp = random.range(2, 5);
    for (int draw = 0; draw < TComp; ++draw) {
        const int category = random.range(0, 6);
        const int slots = SlotCount(category);
        if (slots == 0) {
            // A template with an empty slot array is broken data; skip the draw, keep the job.
            vb::log::warn("customer PC \"" + node().name() + "\" has no " +
                          std::string(CategoryByIndex(category)->name) + " slot; that draw is skipped");
            continue;
        }
        rand = random.range(0, slots);
        AddComponentToList(SlotComponent(category, rand), std::string(CategoryByIndex(category)->name), rand);
    }
}

void Components::AddComponentToList(vb::Node* component, const std::string& /*componentName*/, int /*index*/) {
    // The check against the repair list stands for all three lists, so a part drawn twice is
    // entered once in each.
    if (!component || holds(GlobalValues::CompListForRepir111, component)) return;
    GlobalValues::CompListForRepir111.emplace_back(component);
    GlobalValues::DamageItems222.emplace_back(component);
    DamageItemss.emplace_back(component);
}

void Components::changeMatrial() {
    for (const vb::Ref<vb::Node>& part : GlobalValues::CompListForRepir111) {
        vb::Node* node = part.get();
        if (!node) continue;
        if (auto* renderer = node->get<vb::MeshRenderer>()) renderer->set_material(FullTransparentMat);
    }
}
