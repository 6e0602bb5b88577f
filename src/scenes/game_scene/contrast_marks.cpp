// The bold pictures of the high-contrast marks, and the behaviour that swaps them in.
#include "scenes/game_scene/contrast_marks.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_style.h"
#include "ui/HighContrastMarks.h"

namespace vb::game {
namespace {

// Paints bold, dark-outlined versions of five marks and gives them to a HighContrastMarks
// behaviour on the canvas, along with the images it works on. Each draw function lays the dark
// shape down first and a narrower white or green one over it. draw_contrast_pictures runs them
// just to have the pictures made, while add_contrast_marks calls the same functions for the
// addresses it stores, so both go through the same picture names.
const Vec4 kOutline = style::rgb(10, 10, 14);

// White shapes inside a thick black outline: the dot's tint still colours the white, and the
// outline stays dark on any background.
const Picture& draw_aim_free(World& world) {
    return add_drawn(world, "AimFreeBold", 32, 32, [](PictureCanvas& c) {
        c.fill_circle(16, 16, 9, kOutline);
        c.fill_circle(16, 16, 5, Vec4(1.0f));
    });
}

const Picture& draw_aim_far(World& world) {
    return add_drawn(world, "AimFarBold", 32, 32, [](PictureCanvas& c) {
        // The dark ring is 7 wide and the white one 3, which leaves a dark edge on both sides of
        // the white.
        c.ring(16, 16, 13, 7, kOutline);
        c.ring(16, 16, 11.5f, 3, Vec4(1.0f));
    });
}

const Picture& draw_aim_target(World& world) {
    return add_drawn(world, "AimTargetBold", 32, 32, [](PictureCanvas& c) {
        c.ring(16, 16, 15, 6, kOutline);
        c.ring(16, 16, 13.5f, 3, Vec4(1.0f));
        c.fill_circle(16, 16, 6, kOutline);
        c.fill_circle(16, 16, 3.5f, Vec4(1.0f));
    });
}

const Picture& draw_tick_bold(World& world) {
    return add_drawn(world, "doneIconBold", 48, 48, [](PictureCanvas& c) {
        c.fill_circle(24, 24, 23, kOutline);
        c.fill_circle(24, 24, 18, style::kDone);
        // A thick check mark with a dark edge, readable without its green.
        for (int k = 0; k < 9; ++k) c.fill_rect(9 + k, 20 + k, 9, 9, kOutline);
        for (int k = 0; k < 16; ++k) c.fill_rect(16 + k, 29 - k, 9, 9, kOutline);
        // White goes on after both dark strokes. The second dark stroke starts at (16, 29) and
        // covers the elbow where the first white one ends, so painting stroke by stroke would cut
        // the tick there.
        for (int k = 0; k < 8; ++k) c.fill_rect(11 + k, 22 + k, 5, 5, Vec4(1.0f));
        for (int k = 0; k < 14; ++k) c.fill_rect(18 + k, 29 - k, 5, 5, Vec4(1.0f));
    });
}

const Picture& draw_pending_bold(World& world) {
    return add_drawn(world, "PendingIconBold", 48, 48, [](PictureCanvas& c) {
        c.ring(24, 24, 21, 7, kOutline);
        c.ring(24, 24, 18, 2, Vec4(1.0f));
    });
}

}  // namespace

void draw_contrast_pictures(World& world) {
    draw_aim_free(world);
    draw_aim_far(world);
    draw_aim_target(world);
    draw_tick_bold(world);
    draw_pending_bold(world);
}

void add_contrast_marks(World& world, Node& canvas, Node& movement, Node& checklist) {
    auto& marks = canvas.add<HighContrastMarks>();
    const PictureLibrary& pictures = world.pictures();
    // Pairs each usual picture with its bold one. The usual one is looked up once, here, so it has
    // to be in the library by now.
    marks.swaps = {{pictures.find("doneIcon"), &draw_tick_bold(world)},
                   {pictures.find("PendingIcon"), &draw_pending_bold(world)}};
    for (std::size_t i = 0; i < checklist.child_count(); ++i) {
        if (Node* tick = checklist.child(i)->find("Tick")) marks.marks.emplace_back(tick->get<Image>());
    }
    // Taken by place, not by name: reordering the children of movement would hand over another
    // node's image.
    if (Node* dot = movement.child(2)) marks.CenterPoint = dot->get<Image>();
    marks.aim_usual = pictures.find("CenterDot");
    marks.aim_free = &draw_aim_free(world);
    marks.aim_far = &draw_aim_far(world);
    marks.aim_target = &draw_aim_target(world);
}

}  // namespace vb::game
