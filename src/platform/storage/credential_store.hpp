#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hw {

/// Keeps secrets, such as the typed password, out of the game's own files.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    /// False when the secret could not be kept.
    virtual bool store(const std::string& name, const std::string& secret) = 0;
    virtual std::optional<std::string> load(const std::string& name) = 0;
};

/// The desktop's keyring, with separate entries for each home folder. Without a keyring it keeps nothing.
std::shared_ptr<CredentialStore> openKeyring(std::string homePath);

/// Keeps secrets for its own lifetime only.
class MemoryCredentialStore : public CredentialStore {
public:
    bool store(const std::string& name, const std::string& secret) override;
    std::optional<std::string> load(const std::string& name) override;

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace hw
