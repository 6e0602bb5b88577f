#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace vb {

inline constexpr const char* kDataFolderLockName = "voltbench.lock";

// Held for as long as a copy of the game plays on a data folder: an advisory lock on a file in
// it, which the kernel lets go of when the holder exits or dies, so a crash never locks the
// player out. Two copies writing one save would each spend money the other had already spent.
class DataFolderLock {
public:
    // Refused: `message` says which folder is taken and what to do. A folder where no lock file
    // can be made (missing permission, not a folder) is not refused: the store says what is wrong.
    static std::optional<DataFolderLock> take(const std::filesystem::path& dir, std::string* message);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool held() const { return fd_ >= 0; }

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace vb
