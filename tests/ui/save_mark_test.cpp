// The mark that tells the player their progress is on disk, or that it could not be written.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "ui/SaveMark.h"

namespace {

// A store whose file stopped taking writes (a full disk) when `failed` is set.
class FailingStore final : public vb::PrefStore {
public:
    // Changes only what write_failed answers. Values still go to `kept_` and read back, so the
    // mark can learn of the failure from that answer alone.
    bool failed = false;
    void set_int(std::string_view key, std::int32_t value) override { kept_.set_int(key, value); }
    std::int32_t get_int(std::string_view key, std::int32_t fallback) const override {
        return kept_.get_int(key, fallback);
    }
    void set_text(std::string_view key, std::string_view value) override { kept_.set_text(key, value); }
    std::string get_text(std::string_view key) const override { return kept_.get_text(key); }
    bool has_key(std::string_view key) const override { return kept_.has_key(key); }
    bool write_failed() const override { return failed; }

private:
    vb::MemoryPrefStore kept_;
};

// A world with just the mark, its panel and its label. `panel` and `text` point at nodes the world
// owns, so they are good only as long as this object lives. The mark sits on the canvas and not on
// the panel it shows and hides, and the panel starts hidden.
struct Marked {
    vb::World world;
    vb::Node* panel = nullptr;
    vb::TextLabel* text = nullptr;

    Marked() {
        vb::World::BuildScope build(world);
        vb::Node& root = world.create_node("Canvas");
        panel = &world.create_node("MarkPnl", &root);
        panel->add<vb::UiRect>();
        text = &world.create_node("MarkTxt", panel).add<vb::TextLabel>();
        panel->set_active(false);
        auto& mark = root.add<SaveMark>();
        mark.MarkPnl = panel;
        mark.MarkTxt = text;
    }
    // Turns seconds into frames at 60 a second, so 0.1 is 6 frames. Rounding keeps a product that
    // lands just under a whole number from losing a frame.
    void run(double seconds) { world.step_frames(int(std::lround(seconds * 60.0))); }
};

TEST(SaveMarkTest, SaysSavedOrThatTheWriteFailedForItsTimeThenGoes) {
    struct Case {
        const char* what;
        bool failed;
        const char* text;
        float shown_for;
    };
    const Case cases[] = {
        {"written", false, "Saved", SaveMark::kShownFor},
        {"the file took no write", true,
         "Not saved: your progress could not be written to disk. Free some space, then restart the game.",
         SaveMark::kFailureShownFor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marked m;
        m.run(0.1);
        FailingStore store;
        store.failed = c.failed;
        SaveMark::AfterProgressWrite(store);
        EXPECT_TRUE(m.panel->active_self());
        EXPECT_EQ(m.text->text(), c.text);
        // Brackets the moment of hiding: still up 0.2 s before its time, gone 0.2 s after it (-0.2
        // + 0.4). The slack keeps the test from depending on the exact frame.
        m.run(c.shown_for - 0.2);
        EXPECT_TRUE(m.panel->active_self()) << "gone too soon";
        m.run(0.4);
        EXPECT_FALSE(m.panel->active_self()) << "stayed too long";
    }
}

// A second write while the mark shows keeps it up for the whole time again; a pause holds it.
TEST(SaveMarkTest, ALaterWriteAndAPauseKeepItUp) {
    Marked m;
    m.run(0.1);
    FailingStore store;
    SaveMark::AfterProgressWrite(store);
    m.run(SaveMark::kShownFor - 0.3);
    // Comes 0.3 s before the first showing would end. The 0.6 s run that follows passes that end
    // by 0.3 s, so the panel is still up only if this write started the time afresh.
    SaveMark::AfterProgressWrite(store);
    m.run(0.6);
    EXPECT_TRUE(m.panel->active_self());
    m.world.set_paused(true);
    m.run(5.0);
    EXPECT_TRUE(m.panel->active_self());
    m.world.set_paused(false);
    // About 0.6 s of the second showing was used before the pause, so a full showing more is
    // enough to end it once time moves again.
    m.run(SaveMark::kShownFor);
    EXPECT_FALSE(m.panel->active_self());
}

}  // namespace
