#pragma once
// Small helpers shared by the files of GameManager; not for use outside the workshop.
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/text_catalogue.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"

namespace workshop_detail {

inline const vb::Vec4 kGreyGlow{0.5f, 0.5f, 0.5f, 1.0f};

inline void set_active(const vb::Ref<vb::Node>& node, bool active) {
    if (vb::Node* n = node.get()) n->set_active(active);
}

inline void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

// `id`: the text's id in the catalogue.
inline void instruct(std::string_view id) {
    if (Instruction::instance)
        Instruction::instance->Set_Instruction(vb::tr(Instruction::instance->world(), id), false);
}

inline void marker_to(int spot) {
    if (Instruction::instance) Instruction::instance->ActiveParticle(spot);
}

}  // namespace workshop_detail
