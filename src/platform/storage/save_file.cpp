#include "platform/storage/save_file.hpp"

#include "platform/base/json.hpp"
#include "platform/base/log.hpp"
#include "platform/storage/files.hpp"

namespace hw {
namespace {

/// In the order of SaveFile::Value. The sealed text is JSON: {"key": ["float", 0.5], ...}.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};

}  // namespace

SaveFile::SaveFile() : cipher_("") {}

SaveFile::SaveFile(const std::string& path, std::string password)
    : cipher_(std::move(password)), writer_(std::make_unique<BackgroundWriter>(path)) {
    const std::optional<std::string> sealed = readWholeFile(path);
    if (!sealed) return;
    const std::optional<std::string> plain = cipher_.unseal(*sealed);
    if (!plain || !decode(*plain)) setDamagedFileAside(path);
}

SaveFile::~SaveFile() = default;

void SaveFile::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) write();
}

void SaveFile::store(const std::string& key, Value value) {
    if (exists(key) && values_[key] == value) return;
    values_[key] = std::move(value);
    write();
}

void SaveFile::write() {
    if (writer_) writer_->write(cipher_.seal(encode()));
}

std::string SaveFile::encode() const {
    Json entries = Json::object();
    for (const auto& [key, value] : values_) {
        const Json content = std::visit([](const auto& held) { return Json(held); }, value);
        entries.set(key, Json::array({kTypeNames[value.index()], content}));
    }
    return entries.dump();
}

bool SaveFile::decode(std::string_view bytes) {
    const std::optional<Json> entries = Json::tryParse(bytes);
    if (!entries) return false;
    for (const auto& [key, entry] : entries->members()) {
        const Json& content = entry[1];
        for (Value value :
             {Value(content.asBool()), Value(content.asInt()), Value(content.asFloat()), Value(content.asString())}) {
            if (entry[0].asString() == kTypeNames[value.index()]) values_[key] = std::move(value);
        }
    }
    return true;
}

void SaveFile::reportWrongType(const std::string& key) {
    Log::error("The saved value \"{}\" was read as another type than it was written with", key);
}

}  // namespace hw
