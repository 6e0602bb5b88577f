/*
 * Holds an exclusive flock for as long as the object's descriptor stays open. Taking it ends in
 * one of three ways: a held lock, an object with descriptor -1 that lets the game go on without
 * one, or nullopt when another holder has it.
 */
#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vb {

std::optional<DataFolderLock> DataFolderLock::take(const std::filesystem::path& dir, std::string* message) {
    if (message) message->clear();
    if (dir.empty()) return DataFolderLock(-1);
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    const std::filesystem::path file = dir / kDataFolderLockName;
    // O_CLOEXEC keeps the descriptor out of programs started later, where an inherited copy would
    // prolong the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return DataFolderLock(-1);
    int code;
    do {
        code = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (code != 0 && errno == EINTR);
    if (code == 0) return DataFolderLock(fd);
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    // A file system without locks cannot tell two copies apart; better to play than to refuse.
    if (error != EWOULDBLOCK) return DataFolderLock(-1);
    if (message) {
        *message = "another copy of Voltbench is already playing with the save in " + dir.string() +
                   "; quit that one first, or start this one with --data-dir DIR naming another folder.";
    }
    return std::nullopt;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is let go before the other's is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vb
