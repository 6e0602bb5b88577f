// The three arcade games' panels: the flappy game with its hurdle templates, the brick breaker
// with its brick template, the bubbles with their spots and the coin bar.
#include "scenes/game_scene/minigame_panels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "computer/DesktopManager.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "minigames/BaloonAnimation.h"
#include "minigames/BreakerMovement.h"
#include "minigames/Bubble_Manager.h"
#include "minigames/ballMovement.h"
#include "minigames/bubble_move.h"
#include "minigames/flappyHurdles.h"
#include "minigames/flappy_movement.h"
#include "player/FixedTouchField.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using ui_kit::element;
using ui_kit::label;
using ui_kit::rgb;
using ui_kit::stretched;
// Pictures that are only looked at: pointers pass through them to the field.
using style::kInk;
using style::kPaper;
using ui_kit::kCentre;
using ui_kit::picture;

constexpr Vec2 kFieldSize{1280.0f, 720.0f};

// Keeps the field as large as its panel allows, whole: a panel shorter than 720 (above the ad
// banner, or on a narrow screen) shows it scaled down. Colliders take their size when they are
// made, so a new scale remakes them.
class FieldFit : public Behaviour {
protected:
    void on_enabled() override { fit(); }
    void on_after_frame() override { fit(); }

private:
    void fit() {
        const UiRect* panel = node().parent() ? node().parent()->get<UiRect>() : nullptr;
        if (!panel) return;
        const Vec2 room = panel->size();
        const float scale = std::max(0.05f, std::min({1.0f, room.x / kFieldSize.x, room.y / kFieldSize.y}));
        if (std::abs(node().local_scale().x - scale) < 1e-4f) return;
        node().set_local_scale({scale, scale, 1.0f});
        colliders_.clear();
        node().get_all_in_children<Collider2D>(colliders_);
        for (Collider2D* c : colliders_) c->refresh();
    }
    std::vector<Collider2D*> colliders_;
};

// The panel over its parent, dark where the parent is wider than the field, and the field.
Node& panel_and_field(World& world, Node& parent, const char* name, const char* backdrop) {
    Node& panel = stretched(world, parent, name);
    panel.add<Image>(style::games::kBackdrop);  // opaque: the desktop stays hidden while a game runs
    Node& field = element(world, panel, "Field", kCentre, {0.0f, 0.0f}, kFieldSize);
    field.add<FieldFit>();
    field.add<ClipArea>();
    field.add<Image>().set_picture(world.pictures().find(backdrop));
    panel.set_active(false);
    return field;
}

// The overlay a game starts from: a card with the game's name and how to play it.
Node& start_overlay(World& world, Node& field, TextId title, TextId how) {
    Node& overlay = stretched(world, field, "TapToPlay");
    overlay.add<Image>(style::games::kDim);
    Node& card = element(world, overlay, "Card", kCentre, {0.0f, 0.0f}, {600.0f, 200.0f});
    ui_kit::panel(world, card, kPaper, style::kPanelRadius).set_raycast_target(false);
    Node& t = element(world, card, "Title", kCentre, {0.0f, 36.0f}, {560.0f, 70.0f});
    label(t, title, 50.0f, kInk).set_style(kTextBold);
    Node& h = element(world, card, "How", kCentre, {0.0f, -42.0f}, {560.0f, 60.0f});
    label(h, how, style::kHintSize, style::kGrey);
    return overlay;
}

// Closes the game the launcher opened last.
void close_button(World& world, Node& field, const Behaviour& owner) {
    Node& close = element(world, field, "SelectGame", {1.0f, 1.0f}, {-44.0f, -44.0f}, {56.0f, 56.0f});
    close.add<Image>().set_picture(world.pictures().find("MiniGameClose"));
    close.add<Button>().on_click().add(owner, [] {
        if (DesktopManager::instance) DesktopManager::instance->_SelectGame(-1);
    });
}

// --- Flappy ------------------------------------------------------------------------------------

// Heights of the hurdle templates: any top with any bottom leaves a gap of at least 220.
constexpr float kHurdleHeights[] = {110.0f, 180.0f, 250.0f};
constexpr float kHurdleWidth = 110.0f;

// A hurdle hangs from the field's top (or stands on its bottom) with its right edge as its
// pivot, starting just beyond the field's right edge; its local x counts from that edge.
Node& build_hurdle(World& world, bool top, float height, int index) {
    Node& h = world.create_node(std::string(top ? "TopHurdle" : "BottomHurdle") + std::to_string(index));
    h.set_tag("hurdles");
    const Vec2 corner{1.0f, top ? 1.0f : 0.0f};
    auto& rect = h.add<UiRect>();
    rect.place(corner, {0.0f, 0.0f}, {kHurdleWidth, height});
    h.set_local_position({kHurdleWidth + 10.0f, 0.0f, 0.0f});
    auto& img = picture(world, h, top ? "HurdleTop" : "HurdleBottom");
    img.set_slice_border(30.0f);
    // A little slimmer than the picture, so that a graze of the pipe's rim is forgiven.
    auto& box = h.add<BoxCollider2D>(Vec2(kHurdleWidth - 14.0f, height - 6.0f));
    box.set_offset({-kHurdleWidth * 0.5f, top ? -height * 0.5f : height * 0.5f});
    h.add<flappyHurdles>();
    if (!top && index != 1) {
        Node& balloon = element(world, h, "Balloon", {1.0f, 1.0f}, {16.0f, -4.0f}, {34.0f, 62.0f});
        balloon.get<UiRect>()->set_pivot({0.5f, 0.0f});
        picture(world, balloon, "Balloon");
        balloon.add<BaloonAnimation>();
    }
    return h;
}

void register_hurdles(World& world) {
    if (!world.resources().templates("MiniGame/0/").empty()) return;
    for (int i = 0; i < 3; ++i) {
        const float height = kHurdleHeights[i];
        const Template& top = world.templates().add({"TopHurdle" + std::to_string(i), [height, i](World& w) -> Node& {
                                                         return build_hurdle(w, true, height, i);
                                                     }});
        world.resources().add_template("MiniGame/0/", top);
    }
    for (int i = 0; i < 3; ++i) {
        const float height = kHurdleHeights[i];
        const Template& bottom =
            world.templates().add({"BottomHurdle" + std::to_string(i),
                                   [height, i](World& w) -> Node& { return build_hurdle(w, false, height, i); }});
        world.resources().add_template("MiniGame/1/", bottom);
    }
}

// A container whose origin is the field's right edge, where hurdles come in.
Node& hurdle_container(World& world, Node& field, const char* name) {
    Node& c = stretched(world, field, name);
    c.get<UiRect>()->set_pivot({1.0f, 0.5f});
    return c;
}

}  // namespace

Node& build_flappy_panel(World& world, Node& parent) {
    draw_minigame_pictures(world);
    register_hurdles(world);
    Node& field = panel_and_field(world, parent, "FlappyGame", "FlappySky");
    Node& top = hurdle_container(world, field, "topHurdles");
    Node& bottom = hurdle_container(world, field, "BottomHurdles");

    Node& bird = element(world, field, "Bird", kCentre, {0.0f, 0.0f}, {64.0f, 50.0f});
    const auto& frames = world.resources().pictures("MiniGame/BirdAnimation/");
    picture(world, bird, nullptr).set_picture(frames.empty() ? nullptr : frames.front());
    auto& body = bird.add<Body2D>();
    body.set_fixed_rotation(true);
    body.set_gravity_scale(0.0f);
    bird.add<CircleCollider2D>(19.0f);

    Node& score = element(world, field, "scoreText", {0.5f, 1.0f}, {0.0f, -70.0f}, {300.0f, 90.0f});
    Node& digits = stretched(world, score, "Score");
    label(digits, "0", 72.0f, style::games::kScore).set_style(kTextBold);

    Node& overlay = start_overlay(world, field, TextId{"games.flappy_title"}, TextId{"games.flappy_how"});

    auto& game = bird.add<flappy_movement>();
    game.topHurdles = &top;
    game.BottomHurdles = &bottom;
    game.TapToPlay = &overlay;
    game.scoreText = &score;
    close_button(world, field, game);
    return *field.parent();
}

// --- Brick breaker -----------------------------------------------------------------------------

namespace {

const Vec4 kBrickColours[] = {rgb(240, 84, 84),  rgb(255, 166, 48), rgb(250, 220, 70),
                              rgb(90, 210, 110), rgb(70, 170, 250), rgb(180, 110, 240)};

const Template& register_brick(World& world) {
    if (const Template* t = world.templates().find("Brick")) return *t;
    return world.templates().add({"Brick", [](World& w) -> Node& {
                                      Node& brick = w.create_node("Brick");
                                      brick.set_tag("BRICK");
                                      brick.add<UiRect>().place(kCentre, {0.0f, 0.0f}, {92.0f, 44.0f});
                                      picture(w, brick, "Brick");
                                      brick.add<BoxCollider2D>().set_bounciness(1.0f);
                                      brick.get<BoxCollider2D>()->set_friction(0.0f);
                                      return brick;
                                  }});
}

Collider2D& bouncy(Collider2D& c) {
    c.set_bounciness(1.0f);
    c.set_friction(0.0f);
    return c;
}

void wall(World& world, Node& field, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& w = element(world, field, name, anchor, position, size);
    picture(world, w, nullptr, style::games::kWall);
    bouncy(w.add<BoxCollider2D>());
}

// The paddle's top is a shallow arch of five segments: the further out the ball lands, the more
// it is sent sideways, which is how the player aims.
void paddle_arch(World& world, Node& paddle) {
    constexpr float kTilt[] = {14.0f, 7.0f, 0.0f, -7.0f, -14.0f};
    for (int i = 0; i < 5; ++i) {
        const float x = float(i - 2) * 34.0f;
        Node& seg = element(world, paddle, "Arch" + std::to_string(i), kCentre, {x, 2.0f + (i == 2 ? 2.0f : 0.0f)},
                            {36.0f, 20.0f});
        seg.set_local_euler({0.0f, 0.0f, kTilt[i]});
        bouncy(seg.add<BoxCollider2D>());
    }
}

}  // namespace

Node& build_breaker_panel(World& world, Node& parent) {
    draw_minigame_pictures(world);
    const Template& brick = register_brick(world);
    Node& field = panel_and_field(world, parent, "BrickGame", "BreakerBackdrop");
    wall(world, field, "WallLeft", {0.0f, 0.5f}, {-4.0f, 0.0f}, {16.0f, 760.0f});
    wall(world, field, "WallRight", {1.0f, 0.5f}, {4.0f, 0.0f}, {16.0f, 760.0f});
    wall(world, field, "WallTop", {0.5f, 1.0f}, {0.0f, 4.0f}, {1320.0f, 16.0f});

    Node& bricks = element(world, field, "brickParent", kCentre, {0.0f, 250.0f}, {10.0f, 10.0f});
    bricks.set_local_scale({1.2f, 1.2f, 1.0f});

    Node& paddle = element(world, field, "Paddle", {0.5f, 0.0f}, {0.0f, 60.0f}, {170.0f, 26.0f});
    picture(world, paddle, "Paddle");
    paddle_arch(world, paddle);

    Node& ball = element(world, field, "ball", kCentre, {0.0f, -266.0f}, {28.0f, 28.0f});
    picture(world, ball, "Ball");
    auto& body = ball.add<Body2D>();
    body.set_gravity_scale(0.0f);
    body.set_fixed_rotation(true);
    body.set_mass(1.2f);
    bouncy(ball.add<CircleCollider2D>());
    ball.add<ballMovement>();

    // The whole field steers the paddle while a game runs.
    Node& touch = stretched(world, field, "touchField");
    touch.add<Image>(Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    auto& drag = touch.add<FixedTouchField>();
    touch.set_active(false);

    Node& overlay = start_overlay(world, field, TextId{"games.bricks_title"}, TextId{"games.bricks_how"});

    auto& game = paddle.add<BreakerMovement>();
    game.touchField = &drag;
    game.ball = &ball;
    game.brickParent = &bricks;
    game.brickTemplate = &brick;
    game.brickColor.assign(std::begin(kBrickColours), std::end(kBrickColours));
    game.TapToPlay = &overlay;
    close_button(world, field, game);
    return *field.parent();
}

// --- Bubbles -----------------------------------------------------------------------------------

namespace {

struct Spot {
    Vec2 place;
    float size;
};
// Below the field, staggered, so that bubbles come up one after another.
constexpr Spot kSpots[] = {{{-500.0f, -430.0f}, 120.0f}, {{-300.0f, -620.0f}, 100.0f}, {{-100.0f, -480.0f}, 130.0f},
                           {{100.0f, -700.0f}, 110.0f},  {{300.0f, -540.0f}, 124.0f},  {{500.0f, -780.0f}, 96.0f}};

Node& build_bubble(World& world, Node& parent, int index, float size) {
    Node& b = element(world, parent, std::to_string(index), kCentre, {0.0f, 0.0f}, {size, size});
    auto& trigger = b.add<CircleCollider2D>();
    trigger.set_trigger(true);
    auto& move = b.add<bubble_move>();
    Node& picture = stretched(world, b, "Bubble");
    picture.add<Image>().set_picture(world.pictures().find("Bubble"));
    picture.add<PointerArea>().on_down().add(move, [&move](const PointerEvent&) { move._onCLick(); });
    Node& coin = element(world, b, "Coin", kCentre, {0.0f, 0.0f}, {56.0f, 56.0f});
    ui_kit::picture(world, coin, "BubbleCoin");
    coin.set_active(false);
    return b;
}

}  // namespace

Node& build_bubble_panel(World& world, Node& parent) {
    draw_minigame_pictures(world);
    Node& field = panel_and_field(world, parent, "BubbleGame", "BubbleBackdrop");
    Node& panel = *field.parent();

    Node& line = element(world, field, "bubbleDestroy", {0.5f, 1.0f}, {0.0f, -40.0f}, {1280.0f, 8.0f});
    picture(world, line, "SurfaceLine", Vec4(1.0f, 1.0f, 1.0f, 0.6f));
    line.add<BoxCollider2D>();

    Node& spots = stretched(world, field, "bubbleTransform");
    Node& bubbles = stretched(world, field, "bubbles");
    auto& manager = panel.add<Bubble_Manager>();
    for (int i = 0; i < int(std::size(kSpots)); ++i) {
        Node& spot = world.create_node(std::to_string(i), &spots);
        spot.set_local_position({kSpots[i].place, 0.0f});
        manager.bubbleTransform.emplace_back(&spot);
        manager.bubbles.emplace_back(&build_bubble(world, bubbles, i, kSpots[i].size));
    }

    Node& bar = element(world, field, "CoinBar", {0.0f, 1.0f}, {130.0f, -44.0f}, {200.0f, 60.0f});
    ui_kit::panel(world, bar, style::games::kCoinPlate, 30).set_raycast_target(false);
    Node& target = element(world, bar, "CoinTargetPos", {0.0f, 0.5f}, {32.0f, 0.0f}, {48.0f, 48.0f});
    picture(world, target, "BubbleCoin");
    Node& count = element(world, bar, "CoinTxt", {0.0f, 0.5f}, {120.0f, 0.0f}, {120.0f, 50.0f});
    label(count, "0", 36.0f, style::games::kCoinCount).set_style(kTextBold);

    manager.CoinBar = &bar;
    manager.BubbleDestroy = &line;
    close_button(world, field, manager);
    return panel;
}

void build_minigame_panels(World& world, Node& container) {
    build_flappy_panel(world, container);
    build_breaker_panel(world, container);
    build_bubble_panel(world, container);
}

}  // namespace vb::game
