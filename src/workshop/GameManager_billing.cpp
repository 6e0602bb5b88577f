/*
 * Draws up the bill for the damaged parts, takes the payment and counts it into the balance on
 * screen. generateBill fills the rows and sums totalBill, ShowTotalBill then shows the sum and
 * enables the pay button, and _ApplyStemp adds the money to the save. Payment and CountUpBalance
 * play out the rest as sequences. In between, the saved balance is ahead of the label, and
 * unshownPay_ holds the difference until Payment clears it.
 */
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "computer/DesktopManager.h"
#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/ads/ad_service.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "ui/CoinAnim.h"
#include "ui/SaveMark.h"
#include "ui/TutorialManager.h"
#include "workshop/GameManager.h"
#include "workshop/GameManager_detail.h"

using namespace workshop_detail;

namespace {

constexpr double kDelayedAdAfter = 150.0;  // game seconds after the scene starts
constexpr double kTotalAfter = 1.0;
constexpr const char* kGoToTableA = "instruction.go_to_table_a";

void set_label(vb::Node* row, std::size_t child, const std::string& text) {
    if (!row) return;
    if (vb::Node* holder = row->child(child)) {
        if (auto* label = holder->get_in_children<vb::TextLabel>(true)) label->set_text(text);
    }
}

// Drops the fraction, as _ApplyStemp does when it charges, so the total shown is the amount
// billed: 149.9 reads 149 and adds 149.
std::string whole(float amount) { return std::to_string(static_cast<long long>(amount)); }

}  // namespace

void GameManager::_startDollar() {
    // Tests for the key rather than the amount, so a player whose saved balance is 0 is not given
    // 100 again.
    if (!GlobalValues::Store().has_key(SavedKeys::Dollar)) GlobalValues::setDollar(100);
}

// Leaves out money that is saved but not yet counted up: with 350 saved and unshownPay_ at 250 it
// shows 100.
void GameManager::_UpdateDollarText() {
    if (vb::TextLabel* label = DollarTxt.get())
        label->set_text(std::to_string(std::int64_t{GlobalValues::Dollar()} - unshownPay_));
}

vb::Sequence GameManager::DelayedAd() {
    co_await vb::wait(kDelayedAdAfter);
    vb::AdService& ads = vb::ad_service(world());
    if (ads.is_interstitial_available()) ads.show_interstitial();
}

void GameManager::generateBill() {
    set_active(Movement, false);
    set_active(BillPnl, true);
    vb::Node* rows = BillList.get();
    totalBill = 0.0f;
    if (rows) {
        for (std::size_t i = 0; i < rows->child_count(); ++i) rows->child(i)->set_active(false);
        // The last child is kept for the total, so six children leave five line rows; an empty
        // list gives 0 instead of wrapping below zero.
        const std::size_t line_rows = rows->child_count() > 0 ? rows->child_count() - 1 : 0;
        for (std::size_t i = 0; i < GlobalValues::DamageItems222.size(); ++i) {
            vb::Node* part = GlobalValues::DamageItems222[i].get();
            if (!part) continue;
            auto price = componentPrices.find(part->name());
            if (price == componentPrices.end()) continue;
            if (i >= line_rows) {
                vb::log::warn("the bill has no row for line " + std::to_string(i + 1) + "; it is charged all the same");
            } else {
                // Row and item share the index i, so an item skipped for having no price leaves
                // its row hidden and later ones do not move up.
                vb::Node* row = rows->child(i);
                row->set_active(true);
                set_label(row, 0, part->name());
                set_label(row, 1, whole(price->second));
            }
            totalBill += price->second;
        }
    }
    invoke_after(kTotalAfter, [this] { ShowTotalBill(); });
}

void GameManager::ShowTotalBill() {
    vb::Node* rows = BillList.get();
    if (rows && rows->child_count() > 0) {
        vb::Node* total = rows->child(rows->child_count() - 1);
        set_label(total, 1, whole(totalBill));
        total->set_active(true);
    }
    if (vb::Button* pay = PayBillBtn.get()) pay->set_interactable(true);
}

void GameManager::_ApplyStemp() {
    vb::ad_service(world()).show_interstitial();
    click_sound();
    if (TutorialManager::Instance) TutorialManager::Instance->ActiveNext(4);
    // The stamp is the payment: the money and the end of the tutorials go into the save together,
    // now, since the parts it pays for are already gone from stock. The bar catches up on screen
    // as the coins land.
    const std::int64_t bill = static_cast<std::int64_t>(totalBill);
    int paid = 0;
    const std::string_view keys[] = {SavedKeys::Dollar, SavedKeys::firstTime};
    // counts follows the order of keys: 0 is the balance, 1 the firstTime mark.
    GlobalValues::Store().change_counts(keys, [bill, &paid](std::span<std::int32_t> counts) {
        const std::int32_t before = counts[0];
        // bill is 64-bit, so the sum cannot wrap before it is clamped.
        counts[0] = vb::clamp_count(before + bill);
        counts[1] = 1;
        // Measured after the clamp, so that if the balance hits its limit the label holds back
        // only what was really added, not the whole bill.
        paid = counts[0] - before;
        return true;
    });
    SaveMark::AfterProgressWrite(GlobalValues::Store());
    unshownPay_ += paid;
    if (vb::BoxCollider* collider = UserPCColider.get()) collider->set_enabled(true);
    set_active(stempObj, true);
    if (vb::Button* pay = PayBillBtn.get()) pay->set_interactable(false);
    start_sequence(Payment());
}

// In real seconds, so that the customer pays whatever the game's clock does.
vb::Sequence GameManager::Payment() {
    co_await vb::wait_real(kStampSoundAfter);
    if (SoundManager::instance) SoundManager::instance->StampSound();
    co_await vb::wait_real(kStampMarkAfter);

    set_active(stempObj, false);
    set_active(stempImg, true);
    dollarAnimation(DollarAnimPnl.get());
    set_active(Movement, true);
    // Passed by value: the count keeps its own amount when unshownPay_ is cleared below.
    start_sequence(CountUpBalance(unshownPay_));
    co_await vb::wait_real(kPaidAfter);

    // Stops the count and clears the held-back pay before the update, so that the label gets the
    // full balance and no later frame of the count overwrites it.
    countingUp_ = false;
    unshownPay_ = 0;
    _UpdateDollarText();
    set_active(BillPnl, false);
    set_active(stempImg, false);
    set_active(EmptyPC, false);
    GlobalValues::CompListForRepir111.clear();
    GlobalValues::DamageItems222.clear();
    instruct(kGoToTableA);
}

// The balance label runs up by the bill while the coins land in the bar, over the span from the
// first coin's arrival to the last's; the saved balance already holds it since the stamp.
vb::Sequence GameManager::CountUpBalance(int amount) {
    const vb::Time& clock = world().time();
    const vb::Node* coins = DollarAnimPnl.get();
    const std::size_t count = coins ? coins->child_count() : 0;
    // Also keeps count - 1 below from wrapping when there are no coins.
    if (count == 0 || amount == 0) co_return;
    const double start = clock.play_now + CoinAnim::kFlightTime;
    // Capped so that the count ends 0.1 before kPaidAfter, measured from the start of this
    // sequence.
    const double span = std::min(CoinAnim::kFlightStagger * double(count - 1) + CoinAnim::kVanishTime,
                                 kPaidAfter - CoinAnim::kFlightTime - 0.1);
    countingUp_ = true;
    while (countingUp_) {
        // Negative until the first coin lands, so the clamp holds the old balance; halfway
        // through, 350 saved with 250 paid gives 350 - 250 + 125 = 225.
        const double progress = std::clamp((clock.play_now - start) / span, 0.0, 1.0);
        if (vb::TextLabel* label = DollarTxt.get())
            label->set_text(std::to_string(std::int64_t{GlobalValues::Dollar()} - amount +
                                           static_cast<std::int64_t>(amount * progress)));
        if (progress >= 1.0) break;
        co_await vb::next_frame();
    }
}

void GameManager::dollarAnimation(vb::Node* t) {
    if (!t) return;
    const vb::Node* bill = BillPnl.get();
    if (const vb::Node* holder = bill ? bill->parent() : nullptr) t->set_position(holder->position());
    if (CoinAnim::instance) CoinAnim::instance->CoinAnimations();
}

void GameManager::_OnClickDollarBar() {
    if (DesktopManager* desktop = DesktopManager::instance) desktop->_Scale(desktop->shopPanl.get());
}
