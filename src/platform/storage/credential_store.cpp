/*
 * Keeps secrets by name, either in the desktop's keyring through libsecret or in a map that lasts
 * as long as its object. Both report a missing secret as an empty optional.
 */
#include "platform/storage/credential_store.hpp"

#include <libsecret/secret.h>

#include "platform/base/log.hpp"

namespace hw {
namespace {

// Secrets are found by these two attributes, so store() and load() must pass the same ones. "home"
// keeps equal names in different homes apart.
const SecretSchema kSchema = {"game.hearthwall.Credential",
                              SECRET_SCHEMA_NONE,
                              {{"home", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

class Keyring : public CredentialStore {
public:
    explicit Keyring(std::string home) : home_(std::move(home)) {}

    bool store(const std::string& name, const std::string& secret) override {
        // Waits for the keyring to answer. The attributes are a variable list of names and values
        // that must end with nullptr.
        const bool stored =
            secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Hearthwall", secret.c_str(), nullptr,
                                       nullptr, "home", home_.c_str(), "name", name.c_str(), nullptr);
        if (!stored) Log::info("No keyring is available, so the password is not kept");
        return stored;
    }

    std::optional<std::string> load(const std::string& name) override {
        gchar* found = secret_password_lookup_sync(&kSchema, nullptr, nullptr, "home", home_.c_str(), "name",
                                                   name.c_str(), nullptr);
        // No error is asked for, so a missing secret and a failed lookup look alike.
        if (!found) return std::nullopt;
        std::string secret = found;
        // The string belongs to libsecret's allocator, so it is copied first and then released by
        // the matching call.
        secret_password_free(found);
        return secret;
    }

private:
    std::string home_;
};

}  // namespace

std::shared_ptr<CredentialStore> openKeyring(std::string homePath) {
    return std::make_shared<Keyring>(std::move(homePath));
}

bool MemoryCredentialStore::store(const std::string& name, const std::string& secret) {
    // A second secret under the same name replaces the first.
    secrets_[name] = secret;
    return true;
}

std::optional<std::string> MemoryCredentialStore::load(const std::string& name) {
    const auto entry = secrets_.find(name);
    if (entry == secrets_.end()) return std::nullopt;
    return entry->second;
}

}  // namespace hw
