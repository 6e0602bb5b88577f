#pragma once
// The shop window as the game scene builds it, on a screen canvas of its own, with what it calls:
// the workshop controller on the main camera (its dollar text), the toast, the click cue and an
// ad service. The save store is the test's, so a test can watch what the shop writes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ui/instruction_fixture.h"
#include "core/ComponentCatalogue.h"
#include "core/GameStateOwner.h"
#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/ads/ad_service_holder.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene3d/camera.h"
#include "engine/store/memory_pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/shop_window.h"
#include "shop/Shop_Inventory.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace vb::test {

// A memory store that lists every write call, so a test sees which values went in together.
class RecordingStore final : public PrefStore {
public:
    void set_int(std::string_view key, std::int32_t value) override {
        calls.push_back({std::string(key)});
        values.set_int(key, value);
    }
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const override {
        if (!in_change_) reads_outside.push_back({std::string(key), calls.size()});
        return values.get_int(key, fallback);
    }
    // Reads and writes of one change count as one call, the keys marked as read in it.
    bool change_counts(std::span<const std::string_view> keys, const CountChange& change) override {
        in_change_ = true;
        const bool changed = PrefStore::change_counts(keys, change);
        in_change_ = false;
        if (changed) calls.back().insert(calls.back().begin(), "read:");
        return changed;
    }
    void set_text(std::string_view key, std::string_view value) override {
        calls.push_back({std::string(key)});
        values.set_text(key, value);
    }
    std::string get_text(std::string_view key) const override { return values.get_text(key); }
    bool has_key(std::string_view key) const override { return values.has_key(key); }
    void set_ints(std::span<const IntWrite> writes) override {
        std::vector<std::string> keys;
        for (const IntWrite& w : writes) keys.emplace_back(w.key);
        calls.push_back(std::move(keys));
        for (const IntWrite& w : writes) values.set_int(w.key, w.value);
    }

    MemoryPrefStore values;
    std::vector<std::vector<std::string>> calls;  // the keys of each write call, in order
    struct Read {
        std::string key;
        std::size_t writes_before;  // write calls made before it
    };
    mutable std::vector<Read> reads_outside;  // keys read outside a change

private:
    bool in_change_ = false;
};

// An ad service whose rewarded kinds are ready as the test says and that calls back only when
// the test tells it to.
class ScriptedAds final : public AdService {
public:
    bool interstitial_ready = true;
    bool video_ready = true;
    std::vector<std::string> shown;  // "rewarded interstitial" / "rewarded video", in order
    std::vector<Rewarded> pending;

    void initialise(Done done) override { done(); }
    void show_banner(BannerPosition, BannerType) override {}
    bool is_interstitial_available() const override { return false; }
    void show_interstitial(Done) override {}
    void show_app_open_ad(Done) override {}
    bool is_rewarded_interstitial_available() const override { return interstitial_ready; }
    void show_rewarded_interstitial(Rewarded done) override {
        shown.push_back("rewarded interstitial");
        pending.push_back(std::move(done));
    }
    bool is_rewarded_video_available() const override { return video_ready; }
    void show_rewarded_video(Rewarded done) override {
        shown.push_back("rewarded video");
        pending.push_back(std::move(done));
    }
    void subscribe_app_state(AppStateHandler) override {}
    void run_on_main_thread(Done action) override { action(); }

    void finish(bool rewarded) {
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& done : callbacks) done(rewarded);
    }
};

struct ShopWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    RecordingStore store;
    std::unique_ptr<World> world;
    Guidance ui;
    Node* window = nullptr;
    Shop_Inventory* shop = nullptr;
    GameManager* gm = nullptr;
    TextLabel* dollar_txt = nullptr;

    explicit ShopWorld(std::int32_t dollars = -1) {
        WorldConfig config;
        config.seed = 7;
        config.prefs = &store;
        world = std::make_unique<World>(config);
        GameStateOwner::claim(*world);
        if (dollars >= 0) store.set_int(SavedKeys::Dollar, dollars);
        World& w = *world;
        w.service<EventSystem>();
        ui = make_guidance(w);
        World::BuildScope build(w);

        Node& sound = w.create_node("SoundManager");
        auto& manager = sound.add<SoundManager>();
        auto& click = sound.add_child("_clickBtn").add<AudioSource>();
        click.set_clip(make_clip("ClickBtnSound"));
        manager._clickBtn = &click;

        Node& camera = w.create_node("Main Camera");
        camera.set_tag("MainCamera");
        camera.add<Camera>();
        gm = &camera.add<GameManager>();
        Node& canvas = w.create_node("Screen");
        canvas.add<Canvas>().set_sorting_order(1);
        Node& bar = canvas.add_child("DollarTxt");
        bar.add<UiRect>();
        dollar_txt = &bar.add<TextLabel>("0", 20.0f);
        gm->DollarTxt = dollar_txt;

        window = &game::build_shop_window(w, canvas);
        shop = &game::add_shop(*window);
    }
    ~ShopWorld() {
        world.reset();
        vb::log::set_diagnostics(true);
    }
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    void frames(int n) { world->step_frames(n, kFrame); }
    void seconds(double s) { frames(int(s * 60.0 + 0.5)); }

    void use_ads(AdService& ads) { world->service<AdServiceHolder>().set(&ads); }

    // Opens the window and lets its growth finish.
    void open() {
        shop->OnClickDollarBar();
        seconds(0.5);
    }

    // A press and release of the pointer on the node's centre, as a finger makes it.
    void tap(Node& target) {
        const Vec2 p = ui_screen_rect(target).centre();
        ASSERT_TRUE(target.active_in_hierarchy()) << target.path() << " is not shown";
        world->scripted_input().move(p);
        world->scripted_input().press(p);
        world->step(kFrame);
        world->scripted_input().release();
        world->step(kFrame);
    }
    void tap(const std::string& path) {
        Node* n = window->find(path);
        ASSERT_NE(n, nullptr) << "no " << path << " in the shop window";
        tap(*n);
    }

    // The buy button of item `item` of category `category` on the shop page, scrolled into view.
    Node& buy_button(int category, int item) {
        shop->_OnclickBtn(category - 1);
        seconds(1.1);
        Node* button = window->find("shopPnl/Viewport/Items/" + std::to_string(category) + "/" + std::to_string(item) +
                                    "/OnClickBuyBtn");
        EXPECT_NE(button, nullptr);
        return *button;
    }
    // Presses that buy button; the buy panel then grows for half a second.
    void choose(int category, int item) {
        tap(buy_button(category, item));
        seconds(0.6);
    }

    Node& category_button(int label) { return *shop->BtnsPnl->child(std::size_t(label)); }
    Node& buy_pnl() { return *shop->BuyPnl; }
    std::string toast() const { return ui.toast->active_in_hierarchy() ? ui.toast_text->text() : std::string(); }
    void settle_toast() { seconds(2.6); }  // the toast types its text after half a second
    int clicks() { return world->service<Audio>().null_backend().starts_of_source_named("_clickBtn"); }
    std::int32_t stock(int category, int item) const { return store.get_int(SavedKeys::component(category, item)); }
    std::string count_label(int category, int item) const {
        Node* item_node = shop->Content->child(std::size_t(category - 1))->child(std::size_t(item - 1));
        return item_node->child(1)->get<TextLabel>()->text();
    }
};

}  // namespace vb::test
