#include "platform/storage/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/base/log.hpp"

namespace hw {
namespace {

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, count);
    std::fclose(file);
    return bytes;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".new";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool replaced =
        file >= 0 && writeAll(file, bytes) && fsync(file) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!replaced) Log::warn("Cannot write {}: {}", path, std::strerror(errno));
    if (file >= 0) close(file);
    return replaced;
}

void setDamagedFileAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    std::rename(path.c_str(), aside.c_str());
    Log::warn("{} is damaged; it was set aside as {} and defaults are used", path, aside);
}

BackgroundWriter::BackgroundWriter(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void BackgroundWriter::write(std::string bytes) {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(bytes);
    changed_.notify_one();
}

void BackgroundWriter::run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pending_ || closing_; });
        if (!pending_) return;
        const std::string bytes = *std::exchange(pending_, std::nullopt);
        lock.unlock();
        replaceFile(path_, bytes);
    }
}

}  // namespace hw
