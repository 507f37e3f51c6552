#pragma once

#include <atomic>

struct sqlite3_vfs;

namespace hw {

/// A disk that fills up on cue, for the databases that this process opens while it lives: every SQLite file opened
/// meanwhile goes through it, and while it is full each write or growth of a file fails as the full disk of a real
/// server makes it fail (SQLITE_FULL), while reads go on. Only one may live at a time.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill() { full_ = true; }
    void makeRoom() { full_ = false; }
    bool full() const { return full_; }

private:
    std::atomic<bool> full_ = false;
    sqlite3_vfs* vfs_;
};

}  // namespace hw
