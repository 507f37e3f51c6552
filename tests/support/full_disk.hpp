#pragma once

struct sqlite3_vfs;

namespace hw {

/// A disk that fills up on cue, for the databases that this process opens while it lives: every SQLite file opened
/// meanwhile goes through it, and while it is full each write or growth of a file fails as the full disk of a real
/// server makes it fail (SQLITE_FULL), while reads go on. Only one may live at a time; files opened through it
/// write as usual once it has gone.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill();
    void makeRoom();

private:
    sqlite3_vfs* vfs_;
};

}  // namespace hw
