#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
struct Template;
}  // namespace vb

// The daily missions panel of the user PC: five rows, each a task, a progress bar and a reward,
// built once when the panel is first shown. It only displays: nothing claims a mission, pays a
// reward or counts progress.
class Missions : public vb::Behaviour {
public:
    vb::Ref<vb::Node> MissionPnl;  // parent of the rows
    // One row: child 0 the task text, child 1 the bar (its child 0 the fill), child 2 the reward.
    const vb::Template* Cell = nullptr;
    int DailyTask = 3;      // mails per mission, times the row's number for the first two
    std::string TaskTrack;  // appended to the keys of TotalTask and TaskSet when read
    std::string _Task;      // task text of the row being built
    std::string Btn_Text = "Claim";
    bool isClickable = true;

    // Saved values, straight through the store.
    int TotalTask() const;  // target of the row being built
    void set_TotalTask(int value) const;
    int CompletTask() const;  // mails done towards a mission
    int TaskSet() const;
    int MissionCount() const;

    static constexpr int kRows = 5;

protected:
    void on_enabled() override;

private:
    void BuildRow(int row);
    bool built_ = false;
};

// What scripts may reach of Missions (Missions_bindings.cpp).
void bind_Missions(vb::Bindings& bindings);
