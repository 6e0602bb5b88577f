/*
 * Draws the house ads on a canvas of their own: a banner strip along the bottom and a full-screen
 * card with a title, a text, a countdown and a close button. refresh_cards brings these nodes in
 * line with the service's state, having build_cards create them when first needed. Cards remembers
 * which ad kind and which second were last written, so the texts are set only when one of them
 * changes.
 */
#include <cmath>
#include <cstdio>

#include "engine/ads/house_ad_service.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

namespace vb {
namespace {

constexpr int kAdSortingOrder = 1000;  // above every canvas of the game
constexpr float kBannerHeight = 90.0f;
const Vec4 kCardColour{0.07f, 0.09f, 0.13f, 0.97f};
const Vec4 kBannerColour{0.11f, 0.20f, 0.36f, 1.0f};
const Vec4 kAccent{1.0f, 0.76f, 0.18f, 1.0f};

struct AdCopy {
    const char* title;
    const char* line;
};

// Banner and plain interstitial leave the switch and share the copy at the end. There is no
// default label, so a compiler can warn about a kind added later and not handled.
AdCopy copy_for(AdKind kind) {
    switch (kind) {
        case AdKind::AppOpen:
            return {"Welcome back!", "Voltbench Pro Tools — the best screwdrivers in town"};
        case AdKind::RewardedInterstitial:
        case AdKind::RewardedVideo:
            return {"Voltbench Spare Parts", "Fresh stock every morning — watch to the end for your part"};
        case AdKind::Banner:
        case AdKind::Interstitial:
            break;
    }
    return {"Voltbench Pro Tools", "The best screwdrivers in town"};
}

// Adds the UiRect here because callers fetch it and dereference it without a test.
Node& ui_node(World& world, Node& parent, const char* name) {
    Node& n = world.create_node(name, &parent);
    n.add<UiRect>();
    return n;
}

// The position is an offset from the parent's centre. The label ignores raycasts, so the text on
// the close button does not take the tap meant for the button.
TextLabel& label(World& world, Node& parent, const char* name, Vec2 at, Vec2 size, float font_size) {
    Node& n = ui_node(world, parent, name);
    n.get<UiRect>()->place(Vec2(0.5f), at, size);
    TextLabel& t = n.add<TextLabel>(std::string(), font_size);
    t.set_raycast_target(false);
    return t;
}

}  // namespace

struct HouseAdService::Cards {
    Ref<Node> root;
    Ref<Node> banner;
    Ref<Node> card;
    Ref<TextLabel> title;
    Ref<TextLabel> line;
    Ref<TextLabel> countdown;
    Ref<Node> close_button;
    AdKind copy_kind = AdKind::Banner;
    // Below zero means nothing has been written yet; refresh_cards then sets the title and text
    // even if the kind equals the initial copy_kind.
    int countdown_shown = -1;
};

HouseAdService::HouseAdService(World& world) : world_(world) {}

HouseAdService::~HouseAdService() {
    // The close button's listener points back here.
    if (cards_ && cards_->root) world_.destroy(*cards_->root);
}

void HouseAdService::refresh_cards() {
    if (!cards_) {
        // Until a banner or card is first wanted there is nothing to hide, so no nodes are made.
        if (!banner_shown_ && !showing_) return;
        cards_ = std::make_unique<Cards>();
    }
    Cards& c = *cards_;
    if (!c.root) build_cards();

    c.banner->set_active(banner_shown_);
    c.card->set_active(showing_);
    if (!showing_) return;

    if (c.copy_kind != showing_kind_ || c.countdown_shown < 0) {
        const AdCopy copy = copy_for(showing_kind_);
        c.title->set_text(copy.title);
        c.line->set_text(copy.line);
        c.copy_kind = showing_kind_;
    }
    // Rounded up, so 4.2 seconds left reads as 5 and 0.3 as 1; the line reaches 0 only when the
    // wait is really over. Comparing whole seconds spares a new text on every refresh.
    const int seconds = int(std::ceil(seconds_until_close()));
    if (seconds != c.countdown_shown) {
        const bool rewarded = showing_kind_ == AdKind::RewardedInterstitial || showing_kind_ == AdKind::RewardedVideo;
        char text[64];
        if (seconds > 0) {
            std::snprintf(text, sizeof text, rewarded ? "Your reward in %d s" : "You can close this in %d s", seconds);
        } else {
            // At zero a rewarded ad announces its reward, while any other ad clears the line.
            std::snprintf(text, sizeof text, "%s", rewarded ? "Reward earned!" : "");
        }
        c.countdown->set_text(text);
        c.countdown_shown = seconds;
    }
    // Stands outside the test for a new second, so the button follows can_close on each refresh
    // while a card is showing.
    c.close_button->set_active(can_close());
}

void HouseAdService::build_cards() {
    Cards& c = *cards_;
    World::BuildScope build(world_);
    Node& root = world_.create_node("HouseAds");
    Canvas& canvas = root.add<Canvas>();
    canvas.set_sorting_order(kAdSortingOrder);
    // The screens keep a strip of the banner's height clear in their own units, which never
    // shrink below the fit: so the banner stays at the fit and never grows over them.
    canvas.set_interface_scaled(false);
    world_.keep_alive(root);
    c.root = root.ref();

    Node& banner = ui_node(world_, root, "AdBanner");
    UiRect& strip = *banner.get<UiRect>();
    // Anchored to both bottom corners, the strip follows the screen's width; the size delta
    // therefore adds 0 to the width and gives only the height. The pivot on the lower edge makes
    // it rise from the bottom of the screen.
    strip.set_anchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip.set_pivot({0.5f, 0.0f});
    strip.set_anchored_position({0.0f, 0.0f});
    strip.set_size_delta({0.0f, kBannerHeight});
    banner.add<Image>(kBannerColour);
    Node& banner_text = ui_node(world_, banner, "AdBannerText");
    banner_text.get<UiRect>()->stretch(8.0f);
    banner_text.add<TextLabel>("Voltbench Pro Tools — the best screwdrivers in town", 30.0f).set_raycast_target(false);
    c.banner = banner.ref();

    // The card covers the whole screen and swallows every tap meant for the game.
    Node& card = ui_node(world_, root, "AdCard");
    card.get<UiRect>()->stretch();
    card.add<Image>(kCardColour);
    c.card = card.ref();
    // Offsets run upward from the card's centre, so the title at 130 is above the text at 20, and
    // the countdown at -140 is below both.
    c.title = &label(world_, card, "AdTitle", {0.0f, 130.0f}, {1100.0f, 90.0f}, 64.0f);
    c.title->set_color(kAccent);
    c.line = &label(world_, card, "AdText", {0.0f, 20.0f}, {1100.0f, 100.0f}, 34.0f);
    c.countdown = &label(world_, card, "AdCountdown", {0.0f, -140.0f}, {800.0f, 50.0f}, 28.0f);

    Node& close_node = ui_node(world_, card, "AdCloseBtn");
    UiRect& corner = *close_node.get<UiRect>();
    // Anchor and pivot are both the top right corner, so the negative offset moves the button 24
    // units left and down, into the card.
    corner.set_anchors(Vec2(1.0f), Vec2(1.0f));
    corner.set_pivot(Vec2(1.0f));
    corner.set_anchored_position({-24.0f, -24.0f});
    corner.set_size_delta({150.0f, 64.0f});
    close_node.add<Image>(kAccent);
    Button& button = close_node.add<Button>();
    button.on_click().add(button, [this] { close(); });
    label(world_, close_node, "AdCloseText", {0.0f, 0.0f}, {150.0f, 64.0f}, 30.0f).set_text("Close  X");
    c.close_button = close_node.ref();
    // Starts hidden; refresh_cards sets the real state right after the build.
    card.set_active(false);
}

}  // namespace vb
