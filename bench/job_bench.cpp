// The game headless, as a test or the scenario runner runs it: start-up, one whole job of the
// built-in play as a multiple of real time, the game logic of one frame, peak memory, and what
// memory does over many jobs. Every figure stands next to its reference from the same run: the
// job's game time, an empty world's frame, a bare process of this program, the memory after the
// first jobs.
//
//     job_bench                  all of it (the many-jobs part plays 1,000 jobs)
//     job_bench --jobs N         the many-jobs part with N jobs
//
// A job is the built-in play from Table 'A' on; what comes before it (the loading scene, the
// profile, tap to play) is timed as start-up. When the play ends with the payment the next job
// goes on in the same shop from Table 'A', without the first run's tutorial; a play that stops
// earlier cannot go round, so each job then starts in a fresh session in the same process, and
// the output says so.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/memory.h"
#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "bench_util.h"
#include "engine/core/world.h"

namespace {

using namespace vb::bench;

constexpr const char* kJobFrom = "Stepping up to the shop's own computer";
// The built-in play goes on past the payment (a trip to the parts shop, a mini-game): no part of a job.
constexpr const char* kJobTo = "Back on the shop computer, buying";
constexpr const char* kFirstRunOnly = "A first run's";
constexpr const char* kFirstRunTutorial = "ScreenTut";

bool play_pays() { return vb::app::autoplay_script().find("PayBillBtn") != std::string::npos; }

struct Headless {
    std::unique_ptr<vb::app::Session> session;
    std::vector<double> frame_seconds;
    std::size_t frames = 0;
    bool delayed_ad_closed = false;

    bool open() {
        vb::app::Options options;
        options.headless = true;
        options.fresh_data = true;
        options.assets_dir = vb::bench::assets_dir();
        options.seed = 7;
        options.seed_given = true;
        session = vb::app::make_session(options);
        if (!session->world->has_scene("Game Scene")) {
            std::fprintf(stderr, "job_bench: this build has no \"Game Scene\"\n");
            return false;
        }
        session->world->load_scene(vb::app::start_scene(*session));
        vb::app::Registry::of(*session->world).set_frame_hook([this](vb::World& w, double dt) {
            const auto t = Clock::now();
            w.step(dt);
            if (frame_seconds.size() < frame_seconds.capacity()) frame_seconds.push_back(seconds_since(t));
            ++frames;
        });
        return true;
    }

    bool play(const std::string& script, const char* name) {
        std::ostringstream narration;
        if (vb::app::run_scenario_text(*session->world, name, script, narration, std::cerr) == 0) return true;
        std::fprintf(stderr, "job_bench: %s failed\n", name);
        return false;
    }

    // A shop keeps its stock by buying parts with what the jobs earn; the bench stands in for that
    // trip to the shop, which is no part of a job, so the first run's stock never runs out.
    static std::string restock() {
        std::string lines;
        for (int category = 1; category <= 6; ++category) {
            for (int item = 1; item <= 3; ++item) {
                lines += "set-pref component" + std::to_string(category) + std::to_string(item) + " int 1\n";
            }
        }
        return lines;
    }

    // From the start of the game to the shop floor after tap to play.
    bool to_the_shop() {
        return play(play_between(vb::app::autoplay_script(), "", kJobFrom), "the way to the shop floor");
    }

    // The first job shows the first run's tutorial; later ones start at Table 'A' again (or in a
    // fresh session).
    bool job(bool first) {
        const std::string whole = vb::app::autoplay_script();
        const std::string first_job = play_between(whole, kJobFrom, kJobTo);
        if (first) return play(first_job, "the first job");
        if (play_pays()) {
            // The scene shows one interstitial of its own 150 s after it starts, which falls in the
            // second job; wait it out and close it once, before that job, as a player would.
            const std::string delayed_ad = delayed_ad_closed ? "" : "wait 151\nclick AdCloseBtn\n";
            delayed_ad_closed = true;
            return play(
                delayed_ad + restock() + without_lines(without_step(first_job, kFirstRunOnly), kFirstRunTutorial),
                "a later job");
        }
        session.reset();
        if (!open() || !to_the_shop()) return false;
        return play(first_job, "a job in a fresh session");
    }
};

// What the engine's frame costs with nothing in the world.
double empty_world_frame() {
    vb::World world;
    world.step_frames(60);
    std::vector<double> t;
    for (int i = 0; i < 2000; ++i) {
        const auto t0 = Clock::now();
        world.step(1.0 / 60.0);
        t.push_back(seconds_since(t0));
    }
    return median(t);
}

double heap_kib() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1024.0;
}

int one_job() {
    const auto t0 = Clock::now();
    Headless h;
    h.frame_seconds.reserve(100000);
    if (!h.open()) return 1;
    const double start_up = seconds_since(t0);
    if (!h.to_the_shop()) return 1;
    h.frames = 0;
    h.frame_seconds.clear();
    const auto t1 = Clock::now();
    if (!h.job(true)) return 1;
    const double job = seconds_since(t1);
    const double game = double(h.frames) / 60.0;
    double total = 0;
    for (double s : h.frame_seconds) total += s;
    std::printf("%.6f %.6f %.6f %.9f %.9f %.9f %zu %.1f\n", start_up, job, game, median(h.frame_seconds),
                total / double(h.frame_seconds.size()), empty_world_frame(), h.frames, peak_kib());
    return 0;
}

int many_jobs(int n) {
    Headless h;
    if (!h.open() || !h.to_the_shop()) return 1;
    double rss10 = 0, heap10 = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
        if (!h.job(i == 0)) {
            std::fprintf(stderr, "job_bench: job %d of %d failed\n", i + 1, n);
            return 1;
        }
        if (i + 1 == 10) {
            malloc_trim(0);
            rss10 = resident_kib();
            heap10 = heap_kib();
        }
    }
    malloc_trim(0);
    std::printf("%.1f %.1f %.1f %.1f %zu %.3f %.1f\n", rss10, heap10, resident_kib(), heap_kib(),
                h.session->world->behaviour_count(), seconds_since(t0), peak_kib());
    return 0;
}

int bare() { return 0; }

int all(int jobs) {
    const bool pays = play_pays();
    std::printf("a job is the built-in play %s\n",
                pays ? "from the order to the payment" : "up to the repair done (the play has no payment yet)");
    const ChildRun b = run_self({"--bare"});
    const ChildRun j = run_self({"--one-job"});
    double start_up = 0, job = 0, game = 0, frame_median = 0, frame_mean = 0, empty = 0, peak = 0;
    std::size_t frames = 0;
    if (!b.ok || !j.ok ||
        std::sscanf(j.last_line().c_str(), "%lf %lf %lf %lf %lf %lf %zu %lf", &start_up, &job, &game, &frame_median,
                    &frame_mean, &empty, &frames, &peak) != 8) {
        std::fprintf(stderr, "job_bench: the job run failed\n");
        return 1;
    }
    std::printf("  start-up (session, first scene) %4.1f ms\n", start_up * 1e3);
    std::printf(
        "  one job                     %8.1f ms for %.1f s of game time = %.0fx real time"
        " (with start-up %.0fx; target >= 1500x: %s)\n",
        job * 1e3, game, game / job, game / (job + start_up), game / job >= 1500.0 ? "met" : "missed");
    std::printf(
        "  game logic per frame        %8.1f us median, %.1f us mean; empty world %.2f us = %.0fx;"
        " frame budget 16667 us\n",
        frame_median * 1e6, frame_mean * 1e6, empty * 1e6, frame_median / empty);
    std::printf("  peak memory headless        %8.1f MiB; bare process %.1f MiB = %.2fx (target <= 40 MiB: %s)\n",
                mib(peak), mib(b.peak_kib), peak / b.peak_kib, mib(peak) <= 40.0 ? "met" : "missed");

    const ChildRun m = run_self({"--many", std::to_string(jobs)});
    double rss10 = 0, heap10 = 0, rss = 0, heap = 0, seconds = 0, many_peak = 0;
    std::size_t behaviours = 0;
    if (!m.ok || std::sscanf(m.last_line().c_str(), "%lf %lf %lf %lf %zu %lf %lf", &rss10, &heap10, &rss, &heap,
                             &behaviours, &seconds, &many_peak) != 7) {
        std::fprintf(stderr, "job_bench: the many-jobs run failed\n");
        return 1;
    }
    const double growth = (rss - rss10) / rss10 * 100.0;
    std::printf("  %d jobs%s in %.1f s\n", jobs, pays ? " in one shop" : ", each in a fresh session", seconds);
    std::printf(
        "  memory after %d jobs        %8.1f MiB resident, %.1f MiB heap; after 10: %.1f MiB, %.1f MiB;"
        " growth %+.2f %% resident, %+.2f %% heap (target <= 1 %%: %s); %zu behaviours live; peak %.1f MiB\n",
        jobs, mib(rss), mib(heap), mib(rss10), mib(heap10), growth, (heap - heap10) / heap10 * 100.0,
        growth <= 1.0 && heap <= heap10 * 1.01 ? "met" : "missed", behaviours, mib(many_peak));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vb::app::tune_allocator();  // as the game's own start does
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0) return bare();
    if (argc >= 2 && std::strcmp(argv[1], "--one-job") == 0) return one_job();
    if (argc >= 3 && std::strcmp(argv[1], "--many") == 0) return many_jobs(std::max(10, std::atoi(argv[2])));
    int jobs = 1000;
    if (argc >= 3 && std::strcmp(argv[1], "--jobs") == 0) jobs = std::max(10, std::atoi(argv[2]));
    return all(jobs);
}
