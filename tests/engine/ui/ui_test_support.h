/*
 * Drives a world with scripted mouse input and finds nodes by name or by screen point. Each
 * gesture sets the input first and then steps a frame, so its effects can be checked as soon as
 * the helper returns; a click takes two frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"

namespace vb::test {

inline constexpr double kFrame = 1.0 / 60.0;

// Mouse gestures through the scripted input, one frame per step.
inline void press(World& w, Vec2 p) {
    w.scripted_input().press(p);
    w.step(kFrame);
}
inline void move(World& w, Vec2 p) {
    w.scripted_input().move(p);
    w.step(kFrame);
}
// Takes no position: the release happens wherever the pointer was last pressed or moved to.
inline void release(World& w) {
    w.scripted_input().release();
    w.step(kFrame);
}
inline void click(World& w, Vec2 p) {
    w.scripted_input().move(p);
    press(w, p);
    release(w);
}

inline Node& node(World& w, const std::string& name) {
    Node* n = w.find_node(name);
    if (!n) {
        w.visit([&](Node& each) {
            if (!n && each.name() == name) n = &each;
        });
    }
    EXPECT_NE(n, nullptr) << "no node named " << name;
    return *n;
}

inline Vec2 centre_of(World& w, const std::string& name) { return ui_screen_rect(node(w, name)).centre(); }

inline std::string hit_name(World& w, Vec2 p) {
    Node* hit = w.service<EventSystem>().hit_test(w, p);
    return hit ? hit->name() : std::string("(nothing)");
}

}  // namespace vb::test
