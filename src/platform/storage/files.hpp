#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace hw {

/// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string& path);

/// Replaces the file, readable by its owner only, so that a crash leaves the old bytes or the new.
bool replaceFile(const std::string& path, std::string_view bytes);

/// Renames a file that cannot be used to "<path>.damaged", with a log line.
void setDamagedFileAside(const std::string& path);

/// Replaces one file on a thread of its own, so that the disk never holds up a frame. Of contents
/// that arrive faster than they are written only the newest counts; destruction waits for it.
class BackgroundWriter {
public:
    explicit BackgroundWriter(std::string path);
    ~BackgroundWriter();

    void write(std::string bytes);

private:
    void run();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> pending_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace hw
