#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "workshop/Dragables.h"

namespace vb {
class Material;
class Node;
}  // namespace vb
class GameManager;

// A replacement part beside the bench, one per category, named after it. Held, it shows the
// damaged slots of its category as ghosts; dropped close enough to one, it fills the nearest.
class Comp_POS : public Dragables {
public:
    vb::Ref<GameManager> GM;
    std::shared_ptr<vb::Material> ActualTexture;
    std::shared_ptr<vb::Material> TransparentTexture;
    std::shared_ptr<vb::Material> FullTransparentTexture;
    std::vector<vb::Ref<vb::Node>> DamageCompList;  // the slots of this category still to fill
    float Distance = 0.0f;                          // a drop nearer than this fills a slot

    // What FindMinDis reports when no slot is left.
    static constexpr float kNoSlot = 999.0f;

    void OnTabObject() override;
    void OnReleaseObject() override;
    virtual void TransparentMatrial();
    virtual void HideMatrial();

    void assignPositionsInList();
    std::pair<float, int> FindMinDis() const;
    void ActualMatrial(int i);

protected:
    void on_first_frame() override;
};
