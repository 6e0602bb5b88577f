#pragma once

namespace vb {

// The analytics service the game starts up. Local only: it records nothing and sends nothing.
class Analytics {
public:
    // Once per run; later calls do nothing.
    static void initialise();
    static bool initialised() { return starts_ > 0; }
    // How many times it really started: never more than once per run.
    static int starts() { return starts_; }
    static void reset_for_tests();

private:
    static int starts_;
};

}  // namespace vb
