/*
 * Spawns a program with its stdout and stderr on two pipes and gathers what it writes in two
 * strings. A caller checks started(), then either calls pump() as it goes or lets finish() read to
 * the end and collect the exit status. A descriptor of -1 marks a pipe as closed, and `reaped_`
 * marks the process as waited for; pump(), kill_now() and the destructor all rely on these marks.
 */
#pragma once
// The real game as a child process: its stdout and stderr read as they come, killed at will.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// Handed to the spawn, so the child sees the variables the test has set by then.
extern char** environ;

namespace vb::drills {

class ChildProcess {
public:
    // args[0] must be the path of the program, since posix_spawn does not search PATH.
    explicit ChildProcess(const std::vector<std::string>& args) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<char*> argv;
        // The argument array needs writable strings, and it points into this copy, so the copy
        // must stay unchanged until the spawn has returned.
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write ends: while it holds them the pipes never report their
        // end, and finish() would loop for ever.
        close(out[1]);
        close(err[1]);
        out_fd_ = out[0];
        err_fd_ = err[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            wait_exit();
        }
        if (out_fd_ >= 0) close(out_fd_);
        if (err_fd_ >= 0) close(err_fd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

    // Reads what has come within `wait`; false once both pipes are closed.
    bool pump(std::chrono::microseconds wait) {
        // poll() skips an entry with a negative descriptor, so a closed pipe can stay in the
        // array.
        pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
        // Rounds up to whole milliseconds: 1500 microseconds become 2 ms and 1 becomes 1. Rounding
        // down would turn a short wait into none.
        const int timeout = static_cast<int>((wait.count() + 999) / 1000);
        if (poll(fds, 2, timeout) <= 0) return open_pipes() > 0;
        drain(fds[0], out_fd_, out_);
        drain(fds[1], err_fd_, err_);
        return open_pipes() > 0;
    }

    // Only sends the signal; finish() or the destructor still has to collect the process. After
    // that the pid may belong to another process, hence the check.
    void kill_now() {
        if (pid_ > 0 && !reaped_) kill(pid_, SIGKILL);
    }

    // Reads everything left and waits for the end: the exit code, or -signal when killed.
    int finish() {
        // Reading comes before waiting, because a child blocked on a full pipe would never exit.
        while (pump(std::chrono::milliseconds(100))) {}
        return wait_exit();
    }

private:
    int open_pipes() const { return (out_fd_ >= 0) + (err_fd_ >= 0); }

    // One read of up to 4096 bytes per call; the rest waits for the next pump(). A hang-up may
    // come with data still in the pipe, so the pipe is closed only when a read returns nothing or
    // fails.
    static void drain(const pollfd& fd, int& handle, std::string& into) {
        if (handle < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) return;
        char buffer[4096];
        const ssize_t n = read(handle, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
        } else {
            close(handle);
            handle = -1;
        }
    }

    // A process can be waited for once, so the status is kept for later calls. A child killed by
    // signal 9 gives -9.
    int wait_exit() {
        if (reaped_) return status_;
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return status_;
    }

    pid_t pid_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_, err_;
    bool reaped_ = false;
    int status_ = 0;
};

}  // namespace vb::drills
