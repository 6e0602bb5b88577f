/*
 * Runs the shop window: it switches between the buying page and the stock page, scrolls by
 * category, and carries a purchase from button press to saved stock. A buy button stores the names
 * of its item and category nodes, and both ways of paying turn those names back into numbers
 * later, so the choice lives in two strings between press and payment. Paying in dollars changes
 * balance and stock in one save operation, while an ad adds the part from its callback. The page
 * handlers point scrolBar at their own bar, and the category buttons move whichever bar that is.
 */
#include "shop/Shop_Inventory.h"

#include <charconv>
#include <string_view>

#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/ads/ad_service.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "ui/Instruction.h"
#include "ui/SaveMark.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace {

constexpr float kToggleTime = 0.3f;
// The window shrinks to a fifth of its size before it is hidden, and opening grows it back to 1.
constexpr float kClosedScale = 0.2f;
constexpr float kScrollTime = 1.0f;
constexpr float kTabTime = 1.0f;
constexpr float kBuyPnlTime = 0.5f;

const vb::Vec4 kHighlightImage{1.0f, 1.0f, 1.0f, 1.0f};
const vb::Vec4 kHighlightText{1.0f, 1.0f, 1.0f, 1.0f};
// Alpha 0 makes the image fully transparent, so a button that is not current shows just its label
// and icon.
const vb::Vec4 kPlainImage{0.0f, 0.0f, 0.0f, 0.0f};
const vb::Vec4 kPlainText{0.23f, 0.4f, 0.5f, 1.0f};

// Text ids.
const char* const kNotEnoughMoney = "shop.not_enough_money";
const char* const kNoAd = "shop.no_ad";
const char* const kBought = "shop.bought";

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

// A node name that is exactly a decimal number, else 0.
int number_named(std::string_view name) {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be used up: "12" gives 12, but "12x" stops early, an empty name is an
    // error and a number too large for int is out of range, so these give 0. A minus sign is
    // accepted, so callers still have to check the range.
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

std::string bracketed(int count) {
    std::string text = "[";
    text += std::to_string(count);
    text += ']';
    return text;
}

// Gives null when the node, the child or the component is missing, so callers need one test at the
// end of the chain.
template <class T>
T* child_of(vb::Node* node, std::size_t index) {
    vb::Node* child = node ? node->child(index) : nullptr;
    return child ? child->get<T>() : nullptr;
}

}  // namespace

void Shop_Inventory::on_enabled() {
    // A repeated call must not run the set-up again: it would scroll back to category 0 and move
    // the highlight there.
    if (set_up_) return;
    set_up_ = true;
    SetUp();
}

void Shop_Inventory::SetUp() {
    // GM stays empty when there is no main camera or its node has no GameManager; a purchase then
    // skips the dollar text update.
    if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();
    // The tabs are found by position, so the order of these children in the scene matters.
    if (vb::Node* tabs = node().child(0)) {
        ShopBtn = tabs->child(0);
        InvetoryBtn = tabs->child(1);
    }
    // The first button keeps the highlighted look the scene gives it, since curLabel starts there.
    if (vb::Node* buttons = BtnsPnl.get()) {
        for (std::size_t i = 1; i < buttons->child_count(); ++i)
            SetButtonColors(buttons->child(i), kPlainImage, kPlainText);
    }
    // The window sets itself up when the scene starts, not at a press, so this scroll is silent.
    ScrollToCategory(0);
    // Every player starts with one each of the first three items of every category.
    SeedComponentStock(GlobalValues::Store());
}

// The icon takes the text colour, not the image colour. Parts a button lacks are skipped.
void Shop_Inventory::SetButtonColors(vb::Node* button, const vb::Vec4& imageColor, const vb::Vec4& textColor) {
    if (!button) return;
    if (auto* image = button->get<vb::Image>()) image->set_color(imageColor);
    if (auto* label = child_of<vb::TextLabel>(button, 0)) label->set_color(textColor);
    if (auto* icon = child_of<vb::Image>(button, 1)) icon->set_color(textColor);
}

void Shop_Inventory::_OnclickBtn(int label) {
    click_sound();
    ScrollToCategory(label);
}

void Shop_Inventory::ScrollToCategory(int label) {
    // The last category's target lies below 0; the scrollbar holds its value to 0..1.
    if (vb::Scrollbar* bar = scrolBar.get()) {
        // The tween outlives this call, so it holds its own reference to the bar; a later page
        // switch changes scrolBar but not the bar being moved. The lambdas use the reference
        // unchecked because the tween is given the bar's lifetime.
        const vb::Ref<vb::Scrollbar> target(bar);
        // Value 1 is category 0, and each category lies 0.228 lower: category 2 goes to 1 - 0.456
        // = 0.544, and category 5 to 1 - 1.14 = -0.14.
        world().service<vb::Tweens>().value([target] { return target->value(); },
                                            [target](float v) { target->set_value(v); },
                                            1.0f - kScrollStep * float(label), kScrollTime, bar->lifetime());
    }
    // Pressing the current category scrolls again but leaves the colours alone. The set-up call
    // ends here too, as curLabel starts at 0.
    if (label == curLabel) return;
    vb::Node* buttons = BtnsPnl.get();
    if (!buttons) return;
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index.
    if (curLabel >= 0) SetButtonColors(buttons->child(std::size_t(curLabel)), kPlainImage, kPlainText);
    if (label >= 0) SetButtonColors(buttons->child(std::size_t(label)), kHighlightImage, kHighlightText);
    curLabel = label;
}

void Shop_Inventory::_OnClickShop() {
    click_sound();
    if (shopPnl && shopPnl->active_self()) return;
    scrolBar = ShopScrolBar;
    ToggleShopInventory(1.0f, 0.5f, true, false);
}

void Shop_Inventory::_OnClickInventory() {
    click_sound();
    // With the page already up, only the click is heard and no tween restarts.
    if (inventoryPnl && inventoryPnl->active_self()) return;
    scrolBar = InvetoryScrolBar;
    ToggleShopInventory(0.5f, 1.0f, false, true);
    // The counts are rewritten as the page opens, which is how parts bought on the shop page show
    // up here.
    updateInventoryComponents();
}

// The end scales a and b belong to the shop and inventory tabs: 1 for the page shown, 0.5 for the
// other. The tabs change size over kTabTime, but the pages switch at once.
void Shop_Inventory::ToggleShopInventory(float a, float b, bool shop, bool inventory) {
    vb::Tweens& tweens = world().service<vb::Tweens>();
    if (vb::Node* tab = ShopBtn.get()) tweens.scale(*tab, a, kTabTime);
    if (vb::Node* tab = InvetoryBtn.get()) tweens.scale(*tab, b, kTabTime);
    if (vb::Node* page = shopPnl.get()) page->set_active(shop);
    if (vb::Node* page = inventoryPnl.get()) page->set_active(inventory);
}

void Shop_Inventory::updateInventoryComponents() {
    vb::Node* content = Content.get();
    if (!content) return;
    const vb::PrefStore& store = GlobalValues::Store();
    for (const ComponentCategory& category : ComponentCategories) {
        // The row is found by the category's index, while the stock is looked up by its number;
        // the two are separate fields and must not be swapped.
        vb::Node* row = content->child(std::size_t(category.index));
        for (int item = 1; item <= ComponentItemCount && row; ++item) {
            // Items count from 1 and child nodes from 0, so item 1 is child 0.
            auto* count = child_of<vb::TextLabel>(row->child(std::size_t(item - 1)), 1);
            if (count) count->set_text(bracketed(ComponentStock(store, category.number, item)));
        }
    }
}

void Shop_Inventory::_OnClickBuyBtn() {
    click_sound();
    // The handler gets no argument, so the selected node of the event system tells which button
    // was pressed.
    const auto* events = world().find_service<vb::EventSystem>();
    vb::Node* pressed = events ? events->selected() : nullptr;
    vb::Node* item = pressed ? pressed->parent() : nullptr;
    vb::Node* category = item ? item->parent() : nullptr;
    // Leaving before the names are stored keeps the earlier choice and does not open the panel.
    if (!category) return;
    SubCatg = item->name();
    Catg = category->name();
    scalePnl(1);
}

void Shop_Inventory::scalePnl(int i) {
    vb::Node* panel = BuyPnl.get();
    if (!panel) return;
    const vb::Ref<vb::Node> target(panel);
    // The panel is switched on as growth starts and off only once shrinking ends, so both
    // movements can be seen.
    world()
        .service<vb::Tweens>()
        .scale(*panel, float(i), kBuyPnlTime)
        .on_start([target, i] {
            if (target && i == 1) target->set_active(true);
        })
        .on_complete([target, i] {
            if (target && i == 0) target->set_active(false);
        });
}

// Both outputs are written even when the result is false, so use them only after true. A name that
// is not a number arrives as 0, which the item range refuses.
bool Shop_Inventory::PendingItem(int& category, int& item) const {
    category = number_named(Catg);
    item = number_named(SubCatg);
    return CategoryByNumber(category) && item >= 1 && item <= ComponentItemCount;
}

void Shop_Inventory::_BuyOnDollar() {
    click_sound();
    int category = 0, item = 0;
    if (!PendingItem(category, item)) {
        vb::log::warn("shop: no part chosen to buy (\"" + Catg + "\" \"" + SubCatg + "\"); nothing is charged");
        return;
    }
    // The balance is read, checked and paid from, and the part added, in one go on the save:
    // a crash cannot take the one without the other, and another writer of the same save cannot
    // spend the same money in between.
    const std::string key = SavedKeys::component(category, item);
    // The order of the keys fixes the meaning of counts below: 0 is the balance, 1 the stock. The
    // second view points into key, which must stay alive through the call.
    const std::string_view keys[] = {SavedKeys::Dollar, key};
    const bool paid = GlobalValues::Store().change_counts(keys, [](std::span<std::int32_t> counts) {
        if (counts[0] <= kPrice) return false;
        counts[0] -= kPrice;
        // The sum is made in 64 bits because 2147483647 + 1 would overflow a 32-bit count before
        // the clamp could act.
        counts[1] = vb::clamp_count(std::int64_t{counts[1]} + 1);
        return true;
    });
    // A refusal leaves the panel open and the choice in place, so the player can still turn to the
    // ad.
    if (!paid) {
        Toast(vb::tr(world(), kNotEnoughMoney));
        return;
    }
    SaveMark::AfterProgressWrite(GlobalValues::Store());
    if (GameManager* gm = GM.get()) gm->_UpdateDollarText();
    scalePnl(0);
    Toast(vb::tr(world(), kBought));
}

void Shop_Inventory::_BuyOnWAtchAD() {
    click_sound();
    int category = 0, item = 0;
    // Checked before the ad starts, so nobody watches one for a part that does not exist. OnBuy
    // reads the names again when the ad calls back.
    if (!PendingItem(category, item)) {
        vb::log::warn("shop: no part chosen to buy (\"" + Catg + "\" \"" + SubCatg + "\"); no ad is shown");
        return;
    }
    vb::AdService& ads = vb::ad_service(world());
    // The ad service may call back after this window is gone; then there is nobody to give it to.
    const vb::Ref<Shop_Inventory> self(this);
    auto done = [self](bool rewarded) {
        if (Shop_Inventory* shop = self.get()) shop->OnBuy(rewarded);
    };
    // The interstitial is preferred and the video is the fallback; both end in the same callback.
    // With neither, the panel stays open.
    if (ads.is_rewarded_interstitial_available()) {
        ads.show_rewarded_interstitial(done);
    } else if (ads.is_rewarded_video_available()) {
        ads.show_rewarded_video(done);
    } else {
        Toast(vb::tr(world(), kNoAd));
    }
}

// The ad's reward flag is not looked at: an ad that called back has been watched.
void Shop_Inventory::OnBuy(bool) {
    scalePnl(0);
    Toast(vb::tr(world(), kBought));
    int category = 0, item = 0;
    if (PendingItem(category, item)) {
        // No money moves here, so the stock is changed alone, and the mark follows the write as it
        // does for dollars.
        AddComponentStock(GlobalValues::Store(), category, item);
        SaveMark::AfterProgressWrite(GlobalValues::Store());
    }
}

void Shop_Inventory::Toast(const std::string& message) {
    // Without an Instruction the message is dropped, and the purchase is not affected.
    if (Instruction* guide = Instruction::instance) guide->Set_Toast(message);
}

void Shop_Inventory::OnClickDollarBar() {
    click_sound();
    vb::Node& window = node();
    vb::Tweens& tweens = world().service<vb::Tweens>();
    vb::Ref<vb::Node> target(&window);
    // The window's own active state decides the direction, so no separate open flag has to be kept
    // in step.
    if (window.active_self()) {
        tweens.scale(window, kClosedScale, kToggleTime).ease(vb::Ease::Linear).on_complete([target] {
            if (target) target->set_active(false);
        });
    } else {
        tweens.scale(window, 1.0f, kToggleTime).ease(vb::Ease::Linear).on_start([target] {
            if (target) target->set_active(true);
        });
    }
}
