#pragma once
// The three mini-game panels as the game scene builds them, on a canvas of their own, opened and
// closed through the desktop's launcher; frames of 1/60 s unless a test picks another rate.
#include <string>

#include "../workshop/game_fixture.h"
#include "computer/DesktopManager.h"
#include "engine/audio/audio.h"
#include "engine/core/node.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "minigames/BreakerMovement.h"
#include "minigames/Bubble_Manager.h"
#include "minigames/flappy_movement.h"
#include "scenes/game_scene/minigame_panels.h"
#include "scenes/sound_manager_node.h"

namespace vb::test {

enum Game { kFlappy = 0, kBreaker = 1, kBubbles = 2 };

struct MiniGames {
    explicit MiniGames(Vec2 screen = {1280.0f, 720.0f}, std::uint32_t seed = 7) : g(seed), screen(screen) {
        World& w = *g.world;
        flappy_movement::paused = true;
        flappy_movement::score = 0.0f;
        w.add_service<EventSystem>();
        w.add_service<Physics2D>();
        w.add_service<Tweens>(w);
        w.add_service<Audio>();
        w.scripted_input().set_screen_size(screen);
        {
            World::BuildScope build(w);
            game::build_sound_manager(w);
            Node& canvas = w.create_node("Canvas");
            canvas.add<Canvas>();
            container = &canvas.add_child("MiniGame");
            container->add<UiRect>().stretch(0.0f);
            game::build_minigame_panels(w, *container);
            container->set_active(false);
            desktop = &canvas.add_child("DesktopApps").add<DesktopManager>();
            desktop->MiniGame = container;
        }
        g.frames(1);
    }
    ~MiniGames() {
        flappy_movement::paused = true;
        flappy_movement::score = 0.0f;
    }

    World& world() { return *g.world; }
    void frames(int n) { g.frames(n); }
    void frames_at(int n, double hz) { g.world->step_frames(n, 1.0 / hz); }
    void seconds(double s) { g.seconds(s); }

    void open(Game game) {
        desktop->_SelectGame(game);
        frames(1);
    }
    void close() {
        desktop->_SelectGame(-1);
        frames(1);
    }
    Node& panel(Game game) { return *container->child(std::size_t(game)); }

    // The field's centre, a little low so that nothing of the top bar is under it.
    Vec2 field_point() const { return {screen.x * 0.5f, screen.y * 0.6f}; }
    void press() { g.world->scripted_input().press(field_point()); }
    void release() { g.world->scripted_input().release(); }
    // A press held for one frame, then let go for one.
    void tap() {
        press();
        frames(1);
        release();
        frames(1);
    }

    int sounds(const char* source) { return g.world->service<Audio>().null_backend().starts_of_source_named(source); }

    template <class T>
    T& game() {
        T* t = g.world->find_behaviour<T>(true);
        return *t;
    }

    GameWorld g;
    Vec2 screen;
    Node* container = nullptr;
    DesktopManager* desktop = nullptr;
};

inline std::string text_of(Node* holder) {
    TextLabel* label = holder ? holder->get_in_children<TextLabel>(true) : nullptr;
    return label ? label->text() : std::string("<no label>");
}

}  // namespace vb::test
