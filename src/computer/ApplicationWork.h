#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Image;
class Node;
class TextLabel;
}  // namespace vb

// Start and end of a work application's file counter.
struct FileRange {
    int x = 0;
    int y = 0;
};

// A work application of the user PC: a window that plays a job (a scan, a clean-up, a backup)
// for 10 s of counters and a progress bar, then shows "Completed!" and a done button that
// closes it. Nothing is saved. Closing the window mid-run ends the run, so the next opening
// starts afresh; opening a window that is already open leaves it as it is.
class ApplicationWork : public vb::Behaviour {
public:
    vb::Ref<vb::Image> FillImg;
    // 0 the heading, 1 files, 2 minutes, 3 seconds, 4 percent.
    std::array<vb::Ref<vb::TextLabel>, 5> statusTxt;
    FileRange Range;
    vb::Ref<vb::Node> DoneBtn;  // at scale 0 until a run has completed
    int mint = 0;
    int sec = 0;
    vb::Ref<vb::Node> detailPnl;      // child 0 of child 0: the counters
    vb::Ref<vb::Node> completionPnl;  // child 1 of child 0: the completion page
    std::string Str;                  // the id of the heading while running

    virtual void openPnl();
    void OnComplete();
    // The window's close button: ends the run wherever it is and hides the window.
    void ClosePnl();

    bool Running() const { return run_ != nullptr; }

    static constexpr float kOpenTime = 0.5f;
    static constexpr float kCountTime = 10.0f;
    static constexpr float kCompletionTime = 1.0f;
    static constexpr float kTypeTime = 1.0f;
    static constexpr float kDoneDelay = 2.0f;
    static constexpr float kDoneGrowTime = 1.0f;

protected:
    void on_created() override;

private:
    void StartCounting();
    void ShowCompletion();
    void EndRun();
    void LookUp();
    bool looked_up_ = false;
    // Every tween of a run is owned by it: ending it drops them all, callbacks unrun.
    std::unique_ptr<vb::Lifetime> run_;
    vb::Vec3 rest_scale_{1.0f};
    vb::Vec3 completion_scale_{1.0f};
};

// What scripts may reach of ApplicationWork (ApplicationWork_bindings.cpp).
void bind_ApplicationWork(vb::Bindings& bindings);
