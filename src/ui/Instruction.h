#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Image;
class Node;
class TextLabel;
class UiRect;
}  // namespace vb

// The game scene's one channel for telling the player what to do next: the instruction strip
// that slides down from the top edge and types its message, the toast, and the marker that is
// moved onto the table to go to.
class Instruction : public vb::Behaviour {
public:
    vb::Ref<vb::Node> InstructionPnl;
    vb::Ref<vb::UiRect> InstructionPnlRect;
    vb::Ref<vb::TextLabel> InstructionTxt;
    vb::Ref<vb::Node> Okbtn;
    vb::Ref<vb::Node> OnOffbtn;
    vb::Ref<vb::Node> Particle;
    std::vector<vb::Ref<vb::Node>> ParticlePos;  // 0 Table 'A', 1 Table 'B', 2 Table 'C'
    vb::Ref<vb::Node> ToastPnl;
    vb::Ref<vb::UiRect> ToastPnlRect;
    vb::Ref<vb::Image> ToastImg;
    vb::Ref<vb::TextLabel> ToastTxt;

    static Instruction* instance;

    // Saved switch: non-zero keeps instructions that were not asked for off the screen.
    static std::int32_t isInstruction();
    static void setisInstruction(std::int32_t value);

    void Set_Instruction(const std::string& Msg, bool isClicked);
    void showInstruction();
    void CloseInstructionPnl();
    void Set_Toast(const std::string& Msg);
    void CloseToastPnl();
    void ActiveParticle(int indx);

    static constexpr float kShownY = 35.0f;
    static constexpr float kHiddenY = 200.0f;

protected:
    void on_created() override;
    void on_destroyed() override;
    void on_frame() override;

private:
    void SlidePanelTo(float y);
    void ShowInstructionNow(const std::string& Msg);

    // Each message owns the panel (or the toast) until the next one arrives: the timers and
    // tweens of an earlier one check that theirs is still the current message before acting.
    std::uint32_t instructionShown_ = 0;
    std::uint32_t toastShown_ = 0;
    // The message of the panel while it is down; one that an ad card covered (arriving under it,
    // or down when the card came) is shown again, whole, when the card closes.
    std::string currentInstruction_;
    bool instructionDown_ = false;
    bool instructionWaiting_ = false;
};

// What scripts may reach of Instruction (Instruction_bindings.cpp).
void bind_Instruction(vb::Bindings& bindings);
