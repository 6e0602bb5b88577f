// The interface scale: canvases grow with it, as far as what is on them still fits the screen,
// and the pointer lands where the picture is.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace vb {
namespace {

TEST(InterfaceScale, TheCanvasFactorGrowsOnlyAsFarAsTheLimitAndNeverBelowTheFit) {
    struct Case {
        float base, wanted, limit, want;
    };
    const Case cases[] = {
        {0.8f, 1.5f, 10.0f, 1.2f},  // room to spare: the full scale
        {0.8f, 1.5f, 1.0f, 1.0f},   // the content stops it at the limit
        {0.8f, 1.5f, 0.5f, 0.8f},   // content that never fitted does not shrink it below the fit
        {0.8f, 0.8f, 0.1f, 0.64f},  // smaller always fits
        {1.0f, 1.0f, 0.1f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(scaled_canvas_factor(c.base, c.wanted, c.limit), c.want)
            << c.base << " x " << c.wanted << " limit " << c.limit;
    }
}

// A 1024x768 screen: a button in the top-right corner, a panel parked far off screen, a clipped
// strip whose content runs past it, and when asked a wide panel in the middle, hidden.
struct Screen {
    World world;
    Node* canvas;
    Node* corner;
    Node* wide = nullptr;
    Screen(int percent, bool with_wide = false) {
        world.scripted_input().set_screen_size({1024.0f, 768.0f});
        AccessibilitySettings s;
        s.interface_scale = percent;
        world.service<Accessibility>().set(s);
        canvas = &world.create_node("Canvas");
        canvas->add<Canvas>();
        corner = &canvas->add_child("Corner");
        corner->add<UiRect>().place({1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 50.0f});
        corner->add<Image>();
        corner->add<Button>();
        if (with_wide) {
            wide = &canvas->add_child("Wide");
            wide->add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), {1000.0f, 600.0f});
            wide->add<Image>();
            wide->set_active(false);
        }
        Node& parked = canvas->add_child("Parked");
        parked.add<UiRect>().place(Vec2(0.5f), {5000.0f, 0.0f}, {1200.0f, 700.0f});
        Node& strip = canvas->add_child("Strip");
        strip.add<UiRect>().place({0.0f, 0.0f}, {10.0f, 10.0f}, {300.0f, 100.0f});
        strip.add<ClipArea>();
        Node& long_row = strip.add_child("LongRow");
        long_row.add<UiRect>().place({0.0f, 0.5f}, Vec2(0.0f), {3000.0f, 50.0f});
        world.step(test::kFrame);
    }
    float factor() const { return canvas->get<Canvas>()->scale_factor(); }
};

TEST(InterfaceScale, ACornerButtonGrowsFullyAndTheClickStillFindsIt) {
    Screen s(150);
    EXPECT_NEAR(s.factor(), 0.8f * 1.5f, 1e-4f) << "neither the parked panel nor the clipped row holds it back";
    const Rect r = ui_screen_rect(*s.corner);
    EXPECT_NEAR(r.w, 120.0f, 0.01f);
    EXPECT_NEAR(r.x + r.w, 1024.0f - 12.0f, 0.01f) << "still in its corner";
    EXPECT_EQ(test::hit_name(s.world, r.centre()), "Corner");
    EXPECT_EQ(test::hit_name(s.world, {r.x - 3.0f, r.centre().y}), "(nothing)");
}

TEST(InterfaceScale, AWidePanelStopsTheGrowthWhereItWouldBeCutOffWhetherShownOrNot) {
    Screen s(150, true);
    const float hidden = s.factor();
    EXPECT_NEAR(hidden, 1024.0f / 999.0f, 1e-3f) << "the edges may touch within half a unit";
    s.wide->set_active(true);
    s.world.step(test::kFrame);
    EXPECT_FLOAT_EQ(s.factor(), hidden) << "opening it resizes nothing under the pointer";
    const Rect r = ui_screen_rect(*s.wide);
    EXPECT_GE(r.x, -0.6f);
    EXPECT_LE(r.x + r.w, 1024.6f);
    EXPECT_GT(r.w, 1000.0f * 0.8f * 1.2f) << "it still grew as far as it could";
}

// Two buttons in the top corners and a bar between them: growing, the bar would run into them.
TEST(InterfaceScale, ThingsDrawnApartStayApart) {
    World world;
    world.scripted_input().set_screen_size({1024.0f, 768.0f});
    AccessibilitySettings a;
    a.interface_scale = 150;
    world.service<Accessibility>().set(a);
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    auto box = [&](const char* name, Vec2 anchor, Vec2 at, Vec2 size) -> Node& {
        Node& n = canvas.add_child(name);
        n.add<UiRect>().place(anchor, at, size);
        n.add<Image>();
        return n;
    };
    Node& left = box("Left", {0.0f, 1.0f}, {10.0f, -10.0f}, {200.0f, 60.0f});
    Node& bar = box("Bar", {0.5f, 1.0f}, {0.0f, -10.0f}, {760.0f, 100.0f});
    box("Right", {1.0f, 1.0f}, {-10.0f, -10.0f}, {200.0f, 60.0f});
    // A label inside the bar moves with it and never holds it back.
    Node& inner = bar.add_child("Inner");
    inner.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), {700.0f, 40.0f});
    inner.add<Image>();
    world.step(test::kFrame);
    const float k = canvas.get<Canvas>()->scale_factor();
    // The left button ends at 210, the bar begins at half the canvas less 380: they meet on a
    // canvas 1180 units wide, less the half unit of slack a touch is allowed.
    EXPECT_NEAR(k, 1024.0f / 1179.0f, 1e-3f);
    EXPECT_LE(ui_screen_rect(left).x + ui_screen_rect(left).w, ui_screen_rect(bar).x + 1.0f);
    EXPECT_GT(k, 0.8f) << "they still grew";
}

TEST(InterfaceScale, SmallerScalesShrinkEverything) {
    Screen small(80);
    EXPECT_NEAR(small.factor(), 0.64f, 1e-4f);
    EXPECT_NEAR(ui_screen_rect(*small.corner).w, 64.0f, 0.01f);
    Screen normal(100);
    EXPECT_NEAR(normal.factor(), 0.8f, 1e-4f);
}

TEST(AccessibilitySettings, SavedKeysReadBackAndBadValuesTakeTheirDefault) {
    struct Case {
        const char* key;
        int value;
        bool complains;
        int scale;
        bool motion, captions, contrast;
    };
    const Case cases[] = {
        {"InterfaceScale", 120, false, 120, false, false, false},
        {"InterfaceScale", 80, false, 80, false, false, false},
        {"InterfaceScale", 150, false, 150, false, false, false},
        {"InterfaceScale", 79, true, 100, false, false, false},
        {"InterfaceScale", 151, true, 100, false, false, false},
        {"ReducedMotion", 1, false, 100, true, false, false},
        {"ReducedMotion", 5, true, 100, false, false, false},
        {"Captions", 1, false, 100, false, true, false},
        {"HighContrast", 1, false, 100, false, false, true},
        {"HighContrast", -3, true, 100, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        MemoryPrefStore store;
        store.set_int(c.key, c.value);
        ::testing::internal::CaptureStderr();
        const AccessibilitySettings got = read_accessibility_settings(store);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(got.interface_scale, c.scale);
        EXPECT_EQ(got.reduced_motion, c.motion);
        EXPECT_EQ(got.captions, c.captions);
        EXPECT_EQ(got.high_contrast, c.contrast);
        EXPECT_EQ(said.find(c.key) != std::string::npos, c.complains) << said;
    }
    MemoryPrefStore store;
    AccessibilitySettings s{130, true, true, false};
    save_accessibility_settings(store, s);
    EXPECT_EQ(read_accessibility_settings(store), s);
}

}  // namespace
}  // namespace vb
