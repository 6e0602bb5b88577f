// Every screen of both scenes, in every language and at two window sizes, measured with the font
// the game draws with: no label's text may need more room than its rectangle has, even at its
// smallest size. The game plays itself through the scenes (the autoplay) while every label shown
// is checked, and each scene's labels are checked once whole, hidden ones too, so that panels the
// autoplay never opens are seen as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "app/core/app.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "render/text_renderer.h"
#include "render/ui_reader.h"
#include "scenes/languages.h"

namespace vb::render {
namespace {

std::string path_of(const Node& node) {
    std::string path = node.name();
    for (const Node* p = node.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Looks at the labels after every frame; a label is laid out again only when what it shows changes.
class FitCheck final : public Service {
public:
    explicit FitCheck(TextRenderer& text) : measurer_(text) {}

    void on_frame_end(World& world) override {
        const bool new_scene = world.scene_name() != scene_;
        scene_ = world.scene_name();
        // A new scene's labels all at once, hidden ones too; after that the ones shown.
        for (TextLabel* label : world.find_behaviours<TextLabel>(new_scene)) check(*label);
    }

    std::vector<std::string> faults;
    int checked = 0;
    int shrunk = 0;  // drawn smaller to fit

private:
    void check(const TextLabel& label) {
        if (label.text().empty()) return;
        // Measured as the label stands at its size: a panel growing in, squashed by its opening
        // tween or waiting closed at a small scale shows its text for a moment only.
        const UiFrame frame = ui_frame(label.node());
        const Vec2 size = frame.size() * frame.pixels_per_unit;
        if (size.x <= 1.0f || size.y <= 1.0f) return;
        const Rect box{0.0f, 0.0f, size.x, size.y};
        std::ostringstream key;
        key << label.text() << '|' << box.w << 'x' << box.h << '|' << frame.pixels_per_unit;
        auto& seen = seen_[&label];
        if (seen == key.str()) return;
        seen = key.str();
        ++checked;
        layout_text(label, box, frame.pixels_per_unit, measurer_, layout_);
        if (layout_.fit_scale < 1.0f) ++shrunk;
        bool outside = false;
        for (const PlacedRun& r : layout_.runs) {
            // Blanks at a line's end (a text being typed out) show nothing.
            std::string_view shown = r.text;
            while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
            const float width =
                shown.size() == r.text.size() ? r.width : measurer_.advance(shown, r.pixel_size, r.style);
            outside = outside || r.position.x < box.x - 0.5f || r.position.x + width > box.x + box.w + 0.5f;
        }
        if (!layout_.cut && !outside) return;
        std::ostringstream why;
        why << "screen \"" << scene_ << "\": node " << path_of(label.node()) << ": text \"" << label.text()
            << "\" does not fit its " << box.w << " x " << box.h << " px rectangle"
            << (layout_.cut ? " even at its smallest size" : "");
        const std::string fault = why.str();
        if (told_.insert(fault).second) faults.push_back(fault);
    }

    TtfMeasurer measurer_;
    TextLayout layout_;
    std::string scene_;
    std::map<const TextLabel*, std::string> seen_;
    std::set<std::string> told_;
};

struct Size {
    int w, h;
};

TEST(TextFitsOnEveryScreen, InEveryLanguageAtBothWindowSizes) {
    TextRenderer text;
    if (!text.open()) GTEST_SKIP() << "no font on this machine";
    for (const game::Language& language : game::kLanguages) {
        for (const Size size : {Size{1280, 720}, Size{1024, 768}}) {
            SCOPED_TRACE(std::string(language.code) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            app::Options options;
            options.fresh_data = true;
            options.seed = 7;
            options.headless = true;
            options.autoplay = true;
            options.assets_dir = std::string(VB_SOURCE_DIR) + "/assets";
            options.lang = std::string(language.code);
            options.screen_w = size.w;
            options.screen_h = size.h;
            auto session = app::make_session(options);
            World& world = *session->world;
            ASSERT_EQ(texts_of(world).language(), language.code) << texts_of(world).problem();
            auto& check = world.add_service<FitCheck>(text);
            world.load_scene(app::start_scene(*session));
            std::ostringstream narration;
            EXPECT_EQ(app::run_autoplay(world, narration), 0) << narration.str();
            EXPECT_GT(check.checked, 200) << "the labels were looked at";
            std::printf("%s at %dx%d: %d labels looked at, %d drawn smaller to fit\n",
                        std::string(language.code).c_str(), size.w, size.h, check.checked, check.shrunk);
            for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
        }
    }
}

}  // namespace
}  // namespace vb::render
