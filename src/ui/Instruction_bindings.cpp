/*
 * Registers the instruction strip, the toast and the marker with the scripting layer. Scripts can
 * show the strip again, close either panel and move the marker. Set_Instruction and Set_Toast,
 * which take a message, are not registered, nor are the ParticlePos list and the saved switch.
 */
#include "ui/Instruction.h"

#include "engine/core/bindings.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

void bind_Instruction(vb::Bindings& bindings) {
    bindings.bind_class<Instruction>("Instruction")
        .call("showInstruction", &Instruction::showInstruction)
        .call("CloseInstructionPnl", &Instruction::CloseInstructionPnl)
        .call("CloseToastPnl", &Instruction::CloseToastPnl)
        .call("ActiveParticle", &Instruction::ActiveParticle)
        .field("InstructionPnl", &Instruction::InstructionPnl)
        .field("InstructionPnlRect", &Instruction::InstructionPnlRect)
        .field("InstructionTxt", &Instruction::InstructionTxt)
        .field("Okbtn", &Instruction::Okbtn)
        .field("OnOffbtn", &Instruction::OnOffbtn)
        .field("Particle", &Instruction::Particle)
        .field("ToastPnl", &Instruction::ToastPnl)
        .field("ToastPnlRect", &Instruction::ToastPnlRect)
        .field("ToastImg", &Instruction::ToastImg)
        .field("ToastTxt", &Instruction::ToastTxt);
}
