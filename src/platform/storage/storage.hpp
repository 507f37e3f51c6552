#pragma once

#include "platform/scene/world.hpp"
#include "platform/storage/credential_store.hpp"
#include "platform/storage/save_file.hpp"
#include "platform/storage/settings.hpp"

namespace hw {

class HomeFolder;

/// All that the game keeps on this device. Unless one is installed with a home folder, it lives in memory.
class Storage : public System {
public:
    Storage();
    /// The game passes `openKeyring(home.path())`, tests a MemoryCredentialStore.
    Storage(const HomeFolder& home, std::shared_ptr<CredentialStore> credentials);

    Settings settings;

    /// The save file of that name, under the password of the settings.
    SaveFile& saveFile(const std::string& name);
    CredentialStore& credentials() { return *credentials_; }
    /// Made once for each home folder. A guest's password is built from it, so never show or log it.
    const std::string& deviceId() const { return deviceId_; }

private:
    std::string homePath_;
    std::shared_ptr<CredentialStore> credentials_;
    std::string deviceId_;
    std::map<std::string, std::unique_ptr<SaveFile>> saveFiles_;
};

inline Storage& storage() {
    return world().system<Storage>();
}

/// The game's own save: volumes, login state and a few markers for each character.
SaveFile& localSave();

}  // namespace hw
