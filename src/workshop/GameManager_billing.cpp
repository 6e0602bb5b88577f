#include <string>

#include "core/GlobalValues.h"
#include "computer/DesktopManager.h"
#include "core/SavedKeys.h"
#include "engine/ads/ad_service.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "workshop/GameManager.h"
#include "workshop/GameManager_detail.h"

using namespace workshop_detail;

namespace {

constexpr double kDelayedAdAfter = 150.0;  // game seconds after the scene starts
constexpr double kTotalAfter = 1.0;

void set_label(vb::Node* row, std::size_t child, const std::string& text) {
    if (!row) return;
    if (vb::Node* holder = row->child(child)) {
        if (auto* label = holder->get_in_children<vb::TextLabel>(true)) label->set_text(text);
    }
}

std::string whole(float amount) { return std::to_string(static_cast<long long>(amount)); }

}  // namespace

void GameManager::_startDollar() {
    if (!GlobalValues::Store().has_key(SavedKeys::Dollar)) GlobalValues::setDollar(100);
}

void GameManager::_UpdateDollarText() {
    if (vb::TextLabel* label = DollarTxt.get()) label->set_text(std::to_string(GlobalValues::Dollar()));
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
        const std::size_t line_rows = rows->child_count() > 0 ? rows->child_count() - 1 : 0;
        for (std::size_t i = 0; i < GlobalValues::DamageItems222.size(); ++i) {
            vb::Node* part = GlobalValues::DamageItems222[i].get();
            if (!part) continue;
            auto price = componentPrices.find(part->name());
            if (price == componentPrices.end()) continue;
            if (i >= line_rows) {
                vb::log::warn("the bill has no row for line " + std::to_string(i + 1) + "; it is charged all the same");
            } else {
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

void GameManager::_OnClickDollarBar() {
    if (DesktopManager* desktop = DesktopManager::instance) desktop->_Scale(desktop->shopPanl.get());
}
