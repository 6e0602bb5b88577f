// Small helpers the benchmark programs share: timing, medians, child processes with their peak
// memory, and cutting the built-in play into the stretches that lead to each view.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb::bench {

using Clock = std::chrono::steady_clock;
inline double seconds_between(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double>(t1 - t0).count();
}
inline double seconds_since(Clock::time_point t0) { return seconds_between(t0, Clock::now()); }

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0.0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The game's data files as the build lays them out: beside the build's own executable, one folder
// up from the benchmarks.
inline std::string assets_dir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (const std::filesystem::path& dir :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
        if (std::filesystem::is_directory(dir, ec)) return dir.string();
    }
    return {};
}

inline double mib(double kib) { return kib / 1024.0; }

// CPU time of the whole process (every thread, the rasteriser's too), in seconds: on a busy
// machine the wall clock says more about the neighbours than about the frame.
inline double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Resident memory of this process now, in KiB.
inline double resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Resident memory of this process now, split by what backs it, in KiB: anonymous memory (the
// heap, the driver's buffers, thread stacks) and mapped files (code and data of the program and
// its libraries, touched pages only).
struct Resident {
    double anon = 0;
    double file = 0;
    double total() const { return anon + file; }
};

inline Resident resident_split() {
    Resident r;
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        if (line.rfind("Anonymous:", 0) == 0) r.anon = std::atof(line.c_str() + 10);
    }
    r.file = resident_kib() - r.anon;
    return r;
}

// Resident memory of this process by the file each mapping holds ("[anonymous]" for the rest),
// in KiB, largest first.
inline std::vector<std::pair<double, std::string>> resident_by_mapping() {
    std::ifstream smaps("/proc/self/smaps");
    std::vector<std::pair<double, std::string>> out;
    std::string name = "[anonymous]";
    auto add = [&out](const std::string& n, double kib) {
        for (auto& [k, m] : out) {
            if (m == n) {
                k += kib;
                return;
            }
        }
        out.push_back({kib, n});
    };
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's own line starts with its address range; its fields are "Name:   value kB".
        const std::size_t dash = line.find('-');
        const bool range = dash != std::string::npos && dash > 0 && line.find_first_not_of("0123456789abcdef") == dash;
        if (range) {
            const std::size_t slash = line.find('/');
            name = slash == std::string::npos ? "[anonymous]" : line.substr(slash);
        } else if (line.rfind("Rss:", 0) == 0) {
            add(name, std::atof(line.c_str() + 4));
        }
    }
    std::sort(out.rbegin(), out.rend());
    return out;
}

// Peak resident memory of this process so far, in KiB.
inline double peak_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss);
}

struct ChildRun {
    bool ok = false;
    Clock::time_point forked;  // just before the fork
    Clock::time_point ended;   // when it was seen to exit
    std::string out;           // what it printed on stdout
    double peak_kib = 0;       // its peak resident memory

    // The last line printed: the figures, after whatever the game said on the way.
    std::string last_line() const {
        std::size_t end = out.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const std::size_t start = out.rfind('\n', end);
        return out.substr(start == std::string::npos ? 0 : start + 1,
                          end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
};

// Runs `program` with `args`, `env` ("NAME=value") added to its environment; stdout is captured
// (or thrown away), stderr passes through.
inline ChildRun run_program(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {}, bool keep_output = true) {
    ChildRun r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    r.forked = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buf[4096];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) {
        if (keep_output) r.out.append(buf, std::size_t(got));
    }
    close(fds[0]);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    r.ended = Clock::now();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peak_kib = double(u.ru_maxrss);
    return r;
}

// Runs this program again (see run_program).
inline ChildRun run_self(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return run_program("/proc/self/exe", args, env);
}

// A moment of this process as a number another process of the same machine reads the same way:
// the monotonic clock is one for the whole system.
inline double clock_seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// The built-in play from the step whose narration starts with `from` (the start when empty) up
// to, not including, the step whose narration starts with `to` (the end when empty). Empty when
// either is not found.
inline std::string play_between(const std::string& script, std::string_view from, std::string_view to) {
    auto step_at = [&](std::string_view narration) -> std::size_t {
        const std::string key = "say \"" + std::string(narration);
        const std::size_t at = script.find(key);
        return at == std::string::npos || (at > 0 && script[at - 1] != '\n') ? std::string::npos : at;
    };
    const std::size_t begin = from.empty() ? 0 : step_at(from);
    const std::size_t end = to.empty() ? script.size() : step_at(to);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
    return script.substr(begin, end - begin);
}

// The play without the step whose narration starts with `narration` (a first run's tutorial,
// which a later job does not see).
inline std::string without_step(const std::string& script, std::string_view narration) {
    const std::string key = "say \"" + std::string(narration);
    const std::size_t at = script.find(key);
    if (at == std::string::npos) return script;
    const std::size_t next = script.find("\nsay \"", at);
    return script.substr(0, at) + (next == std::string::npos ? std::string() : script.substr(next + 1));
}

// The play without the lines that mention `word` (the first run's tutorial checks).
inline std::string without_lines(const std::string& script, std::string_view word) {
    std::string out;
    for (std::size_t at = 0; at < script.size();) {
        std::size_t end = script.find('\n', at);
        end = end == std::string::npos ? script.size() : end + 1;
        const std::string_view line(script.data() + at, end - at);
        if (line.find(word) == std::string_view::npos) out.append(line);
        at = end;
    }
    return out;
}

}  // namespace vb::bench
