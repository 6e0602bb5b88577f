/*
 * Registers the loading scene with the scripting layer. Plain calls and fields are bound directly,
 * but the three profile handlers take a control as their argument, so each gets an operation that
 * finds the Loading object and the named control and passes that control on.
 */
#include "ui/Loading.h"

#include "engine/core/bindings.h"
#include "engine/core/node.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"

namespace {

// The profile panel's controls, found under the panel by the names the scene gives them.
template <class Control>
Control& control_named(Loading& self, const char* name) {
    vb::Node* panel = self.InstructionPnl.get();
    vb::Node* node = panel ? panel->find_deep(name) : nullptr;
    Control* control = node ? node->get<Control>() : nullptr;
    // A missing panel, a missing node and a node without the wanted control all end here, so the
    // handlers can take a reference and need no null check.
    if (!control) throw vb::BindingError(std::string("Loading: the profile panel has no ") + name);
    return *control;
}

}  // namespace

void bind_Loading(vb::Bindings& bindings) {
    bindings.bind_class<Loading>("Loading")
        .call("Next", &Loading::Next)
        .call("CloseProfilePnl", &Loading::CloseProfilePnl)
        .field("Title", &Loading::Title)
        .field("TitleFill", &Loading::TitleFill)
        .field("InstructionPnl", &Loading::InstructionPnl)
        .field("LoadingAnim", &Loading::LoadingAnim)
        .field("Txt", &Loading::Txt);
    auto& single = vb::Bindings::single<Loading>;
    // The optional number is ignored in all three operations: the value comes from the control
    // itself, so a script has to set the control before it calls the operation. The names looked
    // up must match the node names in the scene.
    bindings.add_operation("Loading", "UpdateProfilePic", [single](vb::World& w, std::optional<int>) {
        Loading& self = single(w, "Loading");
        self.UpdateProfilePic(control_named<vb::ChoiceList>(self, "PicDropDown"));
    });
    bindings.add_operation("Loading", "UpdateGender", [single](vb::World& w, std::optional<int>) {
        Loading& self = single(w, "Loading");
        self.UpdateGender(control_named<vb::ChoiceList>(self, "GenderDropDown"));
    });
    bindings.add_operation("Loading", "UpdateName", [single](vb::World& w, std::optional<int>) {
        Loading& self = single(w, "Loading");
        self.UpdateName(control_named<vb::TextField>(self, "NameTxt"));
    });
}
