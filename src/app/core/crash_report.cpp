/*
 * Records the latest input as replayable script text and, when the process dies on a fatal signal
 * or an uncaught exception, writes that text beside a readable report. CrashInputFeed passes
 * frames to the InputRing inside the single Reporter that g_reporter points to; until
 * install_crash_reporter has set that pointer, the feed does nothing. The handlers run when the
 * heap may be unusable, so the folder name, the facts and a signal stack are prepared beforehand
 * and write_report works from fixed buffers. On a later start tell_of_last_crash looks for the
 * newest report and announces it once.
 */
#include "app/core/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/core/app.h"
#include "app/core/scenario_script.h"
#include "engine/store/open_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_catalogue.h"
#include "scenes/ui_kit.h"

#ifndef VB_VERSION
#define VB_VERSION "dev"
#endif

namespace vb::app {
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// The ring

InputRing::InputRing(double keep_seconds)
    : chunk_seconds_(keep_seconds / (kChunks - 1)), chunks_(kChunks), scene_("\"\"") {
    // Buffers are sized here so that recording seldom has to allocate. The newest chunk may have
    // just begun, so keep_seconds is divided among the other kChunks - 1: were there 4 chunks, 60
    // s would make chunks of 20 s, and the three full ones would still cover 60.
    for (Chunk& c : chunks_) {
        c.held.reserve(4096);
        c.lines.reserve(kChunkBytes + 4096);
        c.scene.reserve(128);
    }
    scene_.reserve(128);
    scene_name_.reserve(128);
    lines_.reset({1280.0f, 720.0f});
    begin_chunk();
}

// Restarts the chunk at newest_, which the caller has already moved on. Held input, scene, time
// scale and frame number are a snapshot from before its first frame, because the chunk becomes the
// start of the replay once the older ones are overwritten.
void InputRing::begin_chunk() {
    Chunk& c = chunks_[std::size_t(newest_)];
    c.held.clear();
    lines_.held(c.held);
    c.lines.clear();
    c.scene.assign(scene_);
    c.time_scale = time_scale_;
    c.first_frame = frame_count_;
    c.frames = 0;
    c.seconds = 0.0;
    c.run_at = std::string::npos;
    c.run = 0;
}

// Adds one frame to the newest chunk as script lines: a changed time scale, then the input changes
// and last the time step, so a replay has the input in place before the step that used it.
void InputRing::frame(const InputFrame& input, double dt, float time_scale, std::string_view scene) {
    if (scene != scene_name_) {
        scene_name_.assign(scene);
        scene_ = scenario::quote(scene);  // only when the scene changes
    }
    Chunk* c = &chunks_[std::size_t(newest_)];
    // A typed flood may fill a chunk early; the room kept above kChunkBytes takes the last frame.
    if (c->frames > 0 && (c->seconds >= chunk_seconds_ || c->lines.size() >= kChunkBytes)) {
        // Moving on happens before this frame's input is noted, so the snapshot in begin_chunk
        // holds the state the frame started from. Once used_ has reached kChunks, the chunk taken
        // is the oldest, and its text is dropped.
        newest_ = (newest_ + 1) % kChunks;
        used_ = std::min(used_ + 1, kChunks);
        begin_chunk();
        c = &chunks_[std::size_t(newest_)];
    }
    // Matters for the very first chunk, which the constructor opened before a scene was known.
    if (c->frames == 0) c->scene.assign(scene_);
    const std::size_t before = c->lines.size();
    if (time_scale != time_scale_) {
        time_scale_ = time_scale;
        char line[48];
        std::snprintf(line, sizeof line, "time-scale %.4g\n", double(std::clamp(time_scale, 0.0f, 100.0f)));
        c->lines += line;
    }
    lines_.changes(input, c->lines);
    // Frames of a script's own length are counted on `frames N` lines, a run of them broken only
    // by input; any other time step is said as it was.
    if (float(dt) == float(1.0 / 60.0)) {
        // Three quiet frames leave "frames 3"; a fourth cuts the text back to run_at and writes
        // "frames 4". If the frame wrote input first, run_at moves behind those lines and "frames
        // 1" follows them.
        if (c->lines.size() != before || c->run_at == std::string::npos) {
            c->run_at = c->lines.size();
            c->run = 0;
        }
        c->lines.resize(c->run_at);
        char line[32];
        std::snprintf(line, sizeof line, "frames %ld\n", ++c->run);
        c->lines += line;
    } else {
        // Closes the run, or the next 1/60 s frame would cut the text back to the old run_at and
        // lose this step line.
        c->run_at = std::string::npos;
        char line[48];
        std::snprintf(line, sizeof line, "step %.6f\n", std::clamp(dt, 0.0, 1.0));
        c->lines += line;
    }
    c->seconds += dt;
    ++c->frames;
    ++frame_count_;
}

const InputRing::Chunk& InputRing::oldest() const {
    // Adding kChunks keeps the left side of % from going negative: with 4 chunks, newest_ 1 and
    // used_ 4, it is (1 - 4 + 1 + 4) % 4 = 2.
    return chunks_[std::size_t((newest_ - used_ + 1 + kChunks) % kChunks)];
}

long InputRing::first_frame() const { return oldest().first_frame; }

const char* InputRing::start_scene() const { return oldest().scene.c_str(); }

double InputRing::seconds() const {
    double total = 0.0;
    for (int i = 0; i < used_; ++i) total += chunks_[std::size_t((newest_ - i + kChunks) % kChunks)].seconds;
    return total;
}

// Hands the script out in pieces through sink, without building a string, so that write_report can
// send it straight to a file descriptor while script collects it in memory.
void InputRing::write_script(std::uint32_t seed, Sink sink, void* context) const {
    auto put = [&](const char* text) { sink(context, text, std::strlen(text)); };
    auto put_text = [&](const std::string& text) { sink(context, text.data(), text.size()); };
    // Only the oldest chunk's scene, held input and time scale are written: the lines of the later
    // chunks carry on from there.
    const Chunk& first = oldest();
    char line[96];
    put("recording\n");
    std::snprintf(line, sizeof line, "seed %u\n", unsigned(seed));
    put(line);
    put("scene ");
    put_text(first.scene);
    put("\nfresh-data\n");
    put_text(first.held);
    if (first.time_scale != 1.0f) {
        std::snprintf(line, sizeof line, "time-scale %.4g\n", double(std::clamp(first.time_scale, 0.0f, 100.0f)));
        put(line);
    }
    for (int i = used_ - 1; i >= 0; --i) put_text(chunks_[std::size_t((newest_ - i + kChunks) % kChunks)].lines);
    put("end-recording\n");
}

std::string InputRing::script(std::uint32_t seed) const {
    std::string text;
    write_script(
        seed,
        [](void* into, const char* data, std::size_t size) { static_cast<std::string*>(into)->append(data, size); },
        &text);
    return text;
}

// ---------------------------------------------------------------------------------------------
// The crash folder

namespace {

constexpr const char* kToldFile = "told";

bool is_report_file(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.rfind("crash-", 0) == 0 && (file.extension() == ".txt" || file.extension() == ".vbs");
}

}  // namespace

std::vector<std::string> crash_report_stems(const std::string& folder) {
    std::vector<std::string> stems;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (is_report_file(it->path())) stems.push_back(it->path().stem().string());
    }
    // A stem is the time it was written, so the shorter of two alike ("...-110000" before its
    // second of the same second, "...-110000-2") comes first, and so does plain name order.
    std::sort(stems.begin(), stems.end());
    // A report and its script share a stem; unique drops only neighbours, so it needs the sort
    // above.
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

void prune_crash_reports(const std::string& folder, std::size_t keep) {
    const std::vector<std::string> stems = crash_report_stems(folder);
    // Written as i + keep because size() - keep would wrap round for a short list. With 5 stems
    // and keep 3 the two oldest go; with 2 stems nothing does.
    for (std::size_t i = 0; i + keep < stems.size(); ++i) {
        std::error_code ignored;
        fs::remove(fs::path(folder) / (stems[i] + ".txt"), ignored);
        fs::remove(fs::path(folder) / (stems[i] + ".vbs"), ignored);
    }
}

// A run with --fresh-data and no --data-dir has no data folder, so its reports go to the temporary
// folder and shared turns false. shared may be null when the caller does not need it.
std::string crash_folder(const Options& options, bool* shared) {
    fs::path data;
    if (options.data_dir || !options.fresh_data) data = resolve_data_dir(options.data_dir);
    if (shared) *shared = !data.empty();
    if (data.empty()) {
        std::error_code ec;
        fs::path temp = fs::temp_directory_path(ec);
        if (ec) temp = "/tmp";
        return (temp / "voltbench-crashes").string();
    }
    return (data / "crashes").string();
}

std::string take_untold_crash_report(const std::string& folder) {
    const std::vector<std::string> stems = crash_report_stems(folder);
    if (stems.empty()) return {};
    const fs::path told_file = fs::path(folder) / kToldFile;
    std::string told;
    std::ifstream(told_file) >> told;
    // Stems sort by time, so a told stem at or past the newest means nothing new. Otherwise the
    // newest is noted before returning, so it is announced once, and older untold reports are
    // passed over.
    if (!told.empty() && told >= stems.back()) return {};
    std::ofstream(told_file, std::ios::trunc) << stems.back() << "\n";
    const fs::path report = fs::path(folder) / (stems.back() + ".txt");
    std::error_code ec;
    return fs::exists(report, ec) ? report.string() : (fs::path(folder) / (stems.back() + ".vbs")).string();
}

// ---------------------------------------------------------------------------------------------
// The reporter. A crash may come at any moment, the heap's own lock held, so what the report
// needs is made when the game starts and the report is written with write(2) alone.

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

struct Reporter {
    InputRing ring;
    std::uint32_t seed = 0;
    std::string folder;
    std::string facts;        // version, seed, store: what is known at the start
    std::string caveats;      // what a replay cannot give back whatever happens
    std::string previous[2];  // the oldest report and its script, deleted once the new one is in
    long crash_after_frames = -1;
    std::string crash_kind;
    // Claimed with exchange by whichever handler comes first and never cleared, so a crash during
    // the report does not start another one.
    std::atomic<bool> writing{false};
};

Reporter* g_reporter = nullptr;
// write_report and make_folders together put four Name buffers of over 4 KiB each on this stack,
// so a smaller size must still leave room for them.
alignas(16) char g_signal_stack[64 * 1024];

// An async-signal-safe writer to a file descriptor.
struct Out {
    int fd;
    // write may take only part of the bytes or be interrupted by a signal, hence the loop. Another
    // error drops the rest, and a negative fd writes nothing.
    void text(const char* s, std::size_t n) const {
        while (fd >= 0 && n > 0) {
            const ssize_t done = ::write(fd, s, n);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return;
            s += done;
            n -= std::size_t(done);
        }
    }
    void text(const char* s) const { text(s, std::strlen(s)); }
    void text(const std::string& s) const { text(s.data(), s.size()); }
    void number(long v, int width = 0) const {
        char digits[24];
        int n = 0;
        const bool negative = v < 0;
        // Negating as unsigned keeps the lowest long correct, whose positive counterpart does not
        // fit in a long.
        unsigned long u = negative ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        do {
            // Digits come lowest first, so zeros for the width go on after them and the buffer is
            // sent backwards: number(7, 2) prints 07.
            digits[n++] = char('0' + u % 10);
            u /= 10;
        } while (u > 0 && n < 22);
        while (n < width && n < 22) digits[n++] = '0';
        if (negative) text("-");
        while (n > 0) text(&digits[--n], 1);
    }
    void seconds(double s) const {  // with one decimal
        // Adding 0.5 rounds to the nearest tenth: 12.36 gives 124 and prints 12.4.
        const long tenths = long(s * 10.0 + 0.5);
        number(tenths / 10);
        text(".");
        number(tenths % 10);
    }
};

const char* signal_name(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (a bad memory access)";
        case SIGABRT:
            return "SIGABRT (the program aborted)";
        case SIGFPE:
            return "SIGFPE (an arithmetic fault, such as a division by zero)";
        case SIGILL:
            return "SIGILL (an illegal instruction)";
        case SIGBUS:
            return "SIGBUS (a bad memory access)";
        default:
            return "a fatal signal";
    }
}

// The date from a count of days since 1970 (the civil calendar), without the C library's time
// zone code, which may lock.
void utc_parts(std::time_t t, int part[6]) {
    long days = long(t / 86400);
    long secs = long(t % 86400);
    if (secs < 0) secs += 86400, --days;
    // Counts from 1 March of year 0, so that a leap day ends its year, and in eras of 400 years,
    // which have 146097 days. For 1 January 1970, days is 719468, era 4, doe 135080, yoe 369, doy
    // 306 and mp 10; January and February add one to the year, so 369 + 1600 + 1 = 1970.
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    part[0] = int(yoe + era * 400 + (m <= 2));
    part[1] = int(m);
    part[2] = int(d);
    part[3] = int(secs / 3600);
    part[4] = int(secs / 60 % 60);
    part[5] = int(secs % 60);
}

// Appends to a fixed buffer; never past its end.
struct Name {
    char text[4096];
    std::size_t size = 0;
    void add(const char* s) {
        while (*s && size + 1 < sizeof text) text[size++] = *s++;
        text[size] = '\0';
    }
    void add(long v, int width) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 22);
        while (n < width) digits[n++] = '0';
        while (n > 0 && size + 1 < sizeof text) text[size++] = digits[--n];
        text[size] = '\0';
    }
};

// mkdir -p with mkdir(2) alone.
void make_folders(const std::string& folder) {
    Name path;
    for (const char c : folder) {
        // For /a/b this makes /a at the second slash and /a/b after the loop. Results are not
        // looked at: an existing folder is normal, and a real failure shows when the report is
        // opened.
        if (c == '/' && path.size > 0) ::mkdir(path.text, 0755);
        const char one[2] = {c, '\0'};
        path.add(one);
    }
    ::mkdir(path.text, 0755);
}

// Expects g_reporter to be set and writing to be claimed by the caller; detail may be null. The
// old pair is removed last, so the earlier reports stay if this one cannot be opened.
void write_report(const char* failed, const char* detail, bool with_backtrace) {
    Reporter& r = *g_reporter;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    int t[6];
    utc_parts(now.tv_sec, t);
    make_folders(r.folder);
    Name stem;
    stem.add(r.folder.c_str());
    stem.add("/crash-");
    // Fixed widths make name order the same as time order, which crash_report_stems relies on:
    // 9:05:07 and 42 ms end the name in 090507-042.
    stem.add(t[0], 4), stem.add(t[1], 2), stem.add(t[2], 2), stem.add("-");
    stem.add(t[3], 2), stem.add(t[4], 2), stem.add(t[5], 2), stem.add("-");
    // The milliseconds too, so that a name freed by pruning is never taken again by a newer report.
    stem.add(long(now.tv_nsec / 1000000), 3);
    Name report, script;
    int fd = -1;
    for (int n = 1; n < 10 && fd < 0; ++n) {
        report = stem;
        if (n > 1) report.add("-"), report.add(n, 1);
        script = report;
        report.add(".txt");
        script.add(".vbs");
        // O_EXCL refuses a name already taken, so a report is not overwritten; the loop then tries
        // -2 up to -9. Another error, such as a read-only folder, ends it, since a new suffix
        // would not help.
        fd = ::open(report.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    const Out err{2};
    if (fd < 0) {
        err.text("voltbench: crashed: ");
        err.text(failed);
        err.text("; no crash report could be written in ");
        err.text(r.folder);
        err.text(" (check that the folder can be written)\n");
        return;
    }
    const InputRing& ring = r.ring;
    const Out o{fd};
    o.text("voltbench crashed\n\nWhat failed: ");
    o.text(failed);
    if (detail) o.text(": "), o.text(detail);
    o.text("\nWhen: ");
    o.number(t[0], 4), o.text("-"), o.number(t[1], 2), o.text("-"), o.number(t[2], 2), o.text(" ");
    o.number(t[3], 2), o.text(":"), o.number(t[4], 2), o.text(":"), o.number(t[5], 2);
    o.text(" UTC, in frame ");
    o.number(ring.frame_count());
    o.text(" of the run\nScene: ");
    o.text(ring.scene());
    o.text("\n");
    o.text(r.facts);
    o.text("\nReplay: voltbench --headless --script ");
    o.text(script.text);
    o.text("\nThe script holds the last ");
    o.seconds(ring.seconds());
    o.text(" s of input (frames ");
    // first_frame counts the frames already dropped, so with 120 dropped and 300 played this reads
    // frames 121 to 300.
    o.number(ring.first_frame() + 1);
    o.text(" to ");
    o.number(ring.frame_count());
    if (ring.first_frame() == 0) {
        o.text("), from the start of the run, and replays it from the scene the run began in with the same seed.\n");
    } else {
        o.text("). The run had played for longer: the replay starts a fresh game at ");
        o.text(ring.start_scene());
        o.text(
            " holding what the player held then, so what the game had become by then (the job, the money, "
            "where the player stood) is not there and the replay may go otherwise.\n");
    }
    o.text(r.caveats);
    if (with_backtrace) {
        o.text("\nBacktrace (resolve an address with: addr2line -Cfpe <the voltbench program> <the +0x offset>):\n");
        void* frames[64];
        // backtrace_symbols_fd writes straight to fd, whereas backtrace_symbols would allocate its
        // result.
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
    }
    ::close(fd);

    const int script_fd = ::open(script.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (script_fd >= 0) {
        const Out s{script_fd};
        s.text("# The input of the last ");
        s.seconds(ring.seconds());
        s.text(" s before voltbench crashed (");
        s.text(failed);
        s.text("); what happened is in ");
        s.text(report.text);
        s.text("\n# Replay it with: voltbench --headless --script ");
        s.text(script.text);
        s.text("\n# and add expect-... lines after end-recording to check how it ends.\n");
        ring.write_script(
            r.seed,
            [](void* into, const char* data, std::size_t size) { static_cast<const Out*>(into)->text(data, size); },
            const_cast<Out*>(&s));
        ::close(script_fd);
    }
    // Empty when the folder was below its limit at the start; otherwise the new pair takes the
    // place of this one.
    for (const std::string& old : r.previous) {
        if (!old.empty()) ::unlink(old.c_str());
    }
    err.text("voltbench: crashed: ");
    err.text(failed);
    err.text("; the crash report is ");
    err.text(report.text);
    err.text(", and voltbench --headless --script ");
    err.text(script.text);
    err.text(" replays its input\n");
}

// exchange gives back the old value, so one crash writes the report. The signal is blocked while
// its handler runs, so the raise takes effect on return, with the default action already in place.
void on_fatal_signal(int sig) {
    if (g_reporter && !g_reporter->writing.exchange(true)) write_report(signal_name(sig), nullptr, true);
    // Ends the process the way the signal would have: its code, its core file.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Claims writing before the abort, and puts SIGABRT back to its default so that on_fatal_signal is
// not entered for it.
void on_terminate() {
    if (g_reporter && !g_reporter->writing.exchange(true)) {
        const char* what = "an exception that is not a std::exception";
        try {
            if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
            what = "std::terminate was called with no exception";
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {}
        write_report("an uncaught exception", what, true);
    }
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

[[noreturn]] void throw_on_purpose() { throw std::runtime_error("a crash asked for by --debug-crash-after-frames"); }

// An exception that leaves a noexcept function ends the program through std::terminate.
void throw_uncaught() noexcept {
    void (*volatile thrower)() = throw_on_purpose;
    thrower();
}

#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address", "undefined")))
#endif
void crash_on_purpose(const std::string& kind) {
    std::fprintf(stderr, "voltbench: crashing on purpose (%s), as --debug-crash-after-frames asks\n", kind.c_str());
    if (kind == "abort") std::abort();
    if (kind == "throw") throw_uncaught();
    if (kind == "fpe") ::raise(SIGFPE);
    // The kind segv, and one not named above, ends here. Both volatiles make the compiler keep the
    // pointer read and the store.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    ::raise(SIGSEGV);  // where the store did not fault
}

std::string describe_store(const Options& options) {
    if (options.fresh_data) return "an empty store in memory (--fresh-data)";
    return "the saved game in " + resolve_data_dir(options.data_dir).string();
}

}  // namespace

void install_crash_reporter(const Options& options, const std::string& first_scene) {
    if (g_reporter) return;
    auto* r = new Reporter();  // lives as long as the process: a crash may come at its very end
    r->seed = options.seed;
    r->folder = crash_folder(options);
    r->crash_after_frames = options.debug_crash_after_frames;
    r->crash_kind = options.debug_crash_kind;
    // Put together now because building strings allocates, which a crash handler cannot count on.
    r->facts = std::string("Version: ") + VB_VERSION + "\nSeed: " + std::to_string(options.seed) +
               "\nFirst scene: " + scenario::quote(first_scene) + "\nSave store: " + describe_store(options) + "\n";
    if (options.script) r->facts += "Script: " + scenario::quote(*options.script) + "\n";
    if (options.autoplay) r->facts += "Played by: --autoplay\n";
    if (!options.fresh_data) {
        r->caveats +=
            "The replay starts from an empty save store, not from this run's saved game: money, stock and "
            "progress start afresh, and what depends on them may go otherwise.\n";
    }
    if (options.script || options.autoplay) {
        r->caveats +=
            "Only the input is kept: what the script or autoplay did besides (invoke, set-pref, aim, "
            "look-at, fit-parts, app-state) is not in the replay; replay the script itself for that.\n";
    }
    prune_crash_reports(r->folder, kKeptCrashReports);
    // At the limit the oldest pair is marked here, not deleted, so a run that ends well loses no
    // report.
    if (const auto stems = crash_report_stems(r->folder); stems.size() >= kKeptCrashReports) {
        r->previous[0] = (fs::path(r->folder) / (stems.front() + ".txt")).string();
        r->previous[1] = (fs::path(r->folder) / (stems.front() + ".vbs")).string();
    }
    // Set after the fields are filled and before the handlers go in, so a handler finds a complete
    // Reporter.
    g_reporter = r;

    // The first backtrace loads the unwinder, which allocates; done now, not in a crash.
    void* warm[4];
    ::backtrace(warm, 4);
    // A stack of its own, so that a stack overflow can still be reported.
    stack_t stack{};
    // The alternate stack counts for the calling thread alone, so this has to run on the thread
    // whose overflow should be reported.
    stack.ss_sp = g_signal_stack;
    stack.ss_size = sizeof g_signal_stack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
    std::set_terminate(on_terminate);
}

namespace {

// A note at the foot of the title, over everything, until the player closes it.
void show_crash_note(World& world, const std::string& report) {
    using namespace game::ui_kit;
    World::BuildScope build(world);
    Node& root = world.create_node("CrashNote");
    root.add<Canvas>().set_sorting_order(900);
    Node& note = element(world, root, "CrashNotePnl", game::ui_kit::kBottom, {0.0f, 20.0f}, {1160.0f, 96.0f});
    panel(world, note, rgb(60, 24, 28, 0.94f), 14);
    Node& text = element(world, note, "CrashNoteTxt", game::ui_kit::kLeft, {20.0f, 0.0f}, {960.0f, 84.0f});
    label(text, "", 20.0f, rgb(255, 236, 230), TextAlign::Left)
        .set_text_format("crash.note", {scenario::printable(report)});
    Node& close =
        button(world, note, "CloseCrashNote", game::ui_kit::kRight, {-90.0f, 0.0f}, {140.0f, 56.0f},
               game::style::kAccent, TextId{"instruction.ok"}, 26.0f, game::style::kInk, game::style::kRoundButton);
    Node* shown = &root;  // the note outlives its button's listener: the button is inside it
    on_click(close, *close.get<Button>(), [shown] { shown->set_active(false); });
}

}  // namespace

void tell_of_last_crash(World& world, const Options& options) {
    bool shared = false;
    const std::string folder = crash_folder(options, &shared);
    // The temporary folder is for runs without a data folder, so a crash found there is not
    // announced.
    if (!shared) return;
    const std::string report = take_untold_crash_report(folder);
    if (report.empty()) return;
    std::fprintf(stderr,
                 "voltbench: the game crashed last time; its report is %s (please send it, and the .vbs script beside "
                 "it, to the developers)\n",
                 scenario::printable(report).c_str());
    // The report already counts as told at this point, so a start in another scene gets the line
    // on standard error and the note does not come up later.
    if (world.scene_name() == "Loading Scene") show_crash_note(world, report);
}

void CrashInputFeed::on_input_frame(World& world, InputFrame& frame) {
    if (!g_reporter) return;
    // Takes the real time step, because the ring writes the time scale on a line of its own.
    g_reporter->ring.frame(frame, double(world.time().real_delta), world.time().scale, world.scene_name());
}

void CrashInputFeed::on_frame_end(World&) {
    if (!g_reporter || g_reporter->crash_after_frames < 0) return;
    // A limit of 0 or 1 crashes at the end of the first recorded frame; a negative one turned back
    // above.
    if (g_reporter->ring.frame_count() >= g_reporter->crash_after_frames) crash_on_purpose(g_reporter->crash_kind);
}

}  // namespace vb::app
