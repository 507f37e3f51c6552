#include "platform/storage/storage.hpp"

#include "platform/storage/files.hpp"
#include "platform/storage/home_folder.hpp"
#include "platform/text/strings.hpp"

namespace hw {
namespace {

constexpr size_t kDeviceIdBytes = 16;

/// In a file of its own, so that a guest keeps the account when the save is damaged.
std::string loadDeviceId(const std::string& path) {
    if (const std::optional<std::string> text = readWholeFile(path)) {
        const std::string_view id = trim(*text);
        if (id.size() == 2 * kDeviceIdBytes && id.find_first_not_of("0123456789abcdef") == id.npos) {
            return std::string(id);
        }
        setDamagedFileAside(path);
    }
    const std::string id = randomHex(kDeviceIdBytes);
    replaceFile(path, id + "\n");
    return id;
}

}  // namespace

Storage::Storage() : credentials_(std::make_shared<MemoryCredentialStore>()), deviceId_(randomHex(kDeviceIdBytes)) {}

Storage::Storage(const HomeFolder& home, std::shared_ptr<CredentialStore> credentials)
    : settings(Settings::load(home.file("settings.json"))),
      homePath_(home.path()),
      credentials_(std::move(credentials)),
      deviceId_(loadDeviceId(home.file("device-id"))) {}

SaveFile& Storage::saveFile(const std::string& name) {
    std::unique_ptr<SaveFile>& file = saveFiles_[name];
    if (!file) {
        file = homePath_.empty() ? std::make_unique<SaveFile>()
                                 : std::make_unique<SaveFile>(homePath_ + "/" + name, settings.savePassword);
    }
    return *file;
}

SaveFile& localSave() {
    return storage().saveFile("userinfo.es3");
}

}  // namespace hw
