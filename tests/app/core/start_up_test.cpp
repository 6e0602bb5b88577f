// The first scene is built beside the opening of the window: both happen, the scene on a thread
// of its own, and a failure in either still comes out where the start was asked for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "app/core/session.h"
#include "engine/core/world.h"

namespace vb::app {
namespace {

std::unique_ptr<Session> fresh_session() {
    Options options;
    options.headless = true;
    options.fresh_data = true;
    options.seed = 7;
    options.seed_given = true;
    return make_session(options);
}

TEST(StartUp, BuildsTheSceneOnAThreadOfItsOwnWhileTheOtherWorkRuns) {
    auto session = fresh_session();
    std::thread::id builder;
    session->world->register_scene("Probe", [&](World&) { builder = std::this_thread::get_id(); });
    bool ran = false;
    std::thread::id runner;
    load_scene_while(*session, "Probe", [&] {
        ran = true;
        runner = std::this_thread::get_id();
    });
    EXPECT_TRUE(ran) << "the work beside the build did not run";
    EXPECT_EQ(session->world->scene_name(), "Probe");
    EXPECT_EQ(runner, std::this_thread::get_id()) << "the window must open on the caller's thread";
    EXPECT_NE(builder, std::thread::id()) << "the scene was not built";
    EXPECT_NE(builder, std::this_thread::get_id()) << "the scene was not built beside it";
}

TEST(StartUp, TheRealStartSceneLoadsBesideTheWork) {
    auto session = fresh_session();
    const std::string first = start_scene(*session);
    ASSERT_FALSE(first.empty());
    int ran = 0;
    load_scene_while(*session, first, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(session->world->scene_name(), first);
    session->world->step_frames(3);  // the scene built on the other thread plays on this one
    EXPECT_EQ(session->world->scene_name(), first);
}

TEST(StartUp, AFailureOnEitherSideComesOutToTheCaller) {
    {
        auto session = fresh_session();
        session->world->register_scene("Broken", [](World&) { throw std::runtime_error("scene build failed"); });
        bool ran = false;
        EXPECT_THROW(load_scene_while(*session, "Broken", [&] { ran = true; }), std::runtime_error);
        EXPECT_TRUE(ran) << "the other side still ran to its end";
    }
    {
        auto session = fresh_session();
        session->world->register_scene("Fine", [](World&) {});
        EXPECT_THROW(load_scene_while(*session, "Fine", [] { throw std::logic_error("window failed"); }),
                     std::logic_error);
        EXPECT_EQ(session->world->scene_name(), "Fine") << "the build was waited for before the failure came out";
    }
}

}  // namespace
}  // namespace vb::app
