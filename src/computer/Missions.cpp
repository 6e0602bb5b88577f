/*
 * Fills a panel with mission rows, each with a task text, a progress bar and a reward. on_enabled
 * builds the rows once, and BuildRow makes each from the Cell template. Targets and progress go
 * through the saved preferences, so set_TotalTask runs before the row reads its total back.
 */
#include "computer/Missions.h"

#include <string>

#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"

namespace {

template <class T>
T* behaviour_of(vb::Node* node) {
    return node ? node->get<T>() : nullptr;
}

std::string with_track(std::string_view key, const std::string& track) { return std::string(key) + track; }

}  // namespace

int Missions::TotalTask() const { return world().prefs().get_int(with_track(SavedKeys::MissionMaxTask, TaskTrack), 0); }

void Missions::set_TotalTask(int value) const { world().prefs().set_int(SavedKeys::MissionMaxTask, value); }

int Missions::CompletTask() const {
    return world().prefs().get_int(SavedKeys::MissionCompletTask, SavedKeys::MissionCompletTaskAbsent);
}

int Missions::TaskSet() const { return world().prefs().get_int(with_track(SavedKeys::MissionTaskSet, TaskTrack), 0); }

int Missions::MissionCount() const { return world().prefs().get_int(SavedKeys::MissionCount, 0); }

void Missions::on_enabled() {
    // Rows are appended to the panel, so a second build would double them.
    if (built_) return;
    built_ = true;
    if (!MissionPnl || !Cell) return;
    for (int row = 0; row < kRows; ++row) BuildRow(row);
}

void Missions::BuildRow(int row) {
    vb::Node& cell = world().instantiate(*Cell, MissionPnl.get());
    cell.set_name(std::to_string(row));
    const bool counted = row < 2;
    // The first two rows have a target: with a DailyTask of 5 they ask for 5 and 10. Later rows
    // use the timed text and 0.
    const int target = counted ? DailyTask * (row + 1) : 0;
    _Task = vb::tr_format(world(), counted ? "missions.task" : "missions.task_timed", {std::to_string(target)});
    set_TotalTask(target);

    const int total = TotalTask();
    const int done = CompletTask();
    if (auto* task = behaviour_of<vb::TextLabel>(cell.child(0)))
        task->set_text_format(counted ? "missions.task" : "missions.task_timed", {std::to_string(target)});
    // Widened before multiplying, so a large total can't overflow int.
    if (auto* reward = behaviour_of<vb::TextLabel>(cell.child(2)))
        reward->set_text_format("missions.reward", {std::to_string(static_cast<long long>(total) * 100)});
    // Whole mails only: a bar is empty until its target is reached, then full.
    vb::Node* bar = cell.child(1);
    if (auto* fill = behaviour_of<vb::Image>(bar ? bar->child(0) : nullptr))
        fill->set_fill_amount(done == 0 || total <= 0 ? 0.0f : static_cast<float>(done / total));
}
