#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class ChoiceList;
class Image;
class Node;
class TextField;
class TextLabel;
}  // namespace vb

// The loading scene: the title fills and grows, analytics starts, a first run creates the
// player's profile (picture, gender, name), then the loading animation runs and "Game Scene"
// is loaded. A later run goes from the title straight to loading.
class Loading : public vb::Behaviour {
public:
    vb::Ref<vb::Node> Title;
    vb::Ref<vb::Image> TitleFill;      // its parent is the title screen
    vb::Ref<vb::Node> InstructionPnl;  // the profile panel; children 1 to 4 grow in
    vb::Ref<vb::Node> LoadingAnim;
    vb::Ref<vb::TextLabel> Txt;  // the welcome text

    void Next();
    void UpdateProfilePic(vb::ChoiceList& choice);
    void UpdateGender(vb::ChoiceList& choice);
    void UpdateName(vb::TextField& field);
    void CloseProfilePnl();

    // The desktop profile: the rows grow in with the panel, one after another, and the confirm
    // button with the first letter of a name, so that the mouse alone finishes the profile. A
    // touch screen waits for each choice instead.
    bool rowsGrowWithPanel = false;
    void NameTyped(const std::string& typed);

    static constexpr const char* kGameScene = "Game Scene";
    static constexpr const char* kWelcome = "profile.welcome";  // text id
    static constexpr double kLoadingTime = 5.0;

protected:
    void on_created() override;
    void on_enabled() override;

private:
    void Set_Instruction(const std::string& Msg);
    void loading();
    void GrowRowsInTurn();
    bool loading_started_ = false;
    bool confirm_shown_ = false;
};

// What scripts may reach of Loading (Loading_bindings.cpp).
void bind_Loading(vb::Bindings& bindings);
