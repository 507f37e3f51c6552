#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/storage/cipher.hpp"

namespace hw {

class BackgroundWriter;

/// An encrypted file of bool, int, float and string values by key. Values are cached, so reading
/// and saving are cheap; every change replaces the file atomically in the background.
class SaveFile {
public:
    /// A save that lives in memory only.
    SaveFile();
    /// Reads the file. One that is damaged, or has another password, is set aside.
    SaveFile(const std::string& path, std::string password);
    ~SaveFile();

    bool exists(const std::string& key) const { return values_.contains(key); }

    void save(const std::string& key, bool value) { store(key, value); }
    void save(const std::string& key, int value) { store(key, value); }
    void save(const std::string& key, float value) { store(key, value); }
    void save(const std::string& key, std::string value) { store(key, std::move(value)); }
    void save(const std::string& key, const char* value) { store(key, std::string(value)); }

    /// The value, or `fallback` when the key is absent. Reading a key as another type than it was
    /// saved with logs an error and gives `fallback` too.
    template <class T>
    T load(const std::string& key, T fallback = {}) const {
        const auto entry = values_.find(key);
        if (entry == values_.end()) return fallback;
        if (const T* value = std::get_if<T>(&entry->second)) return *value;
        reportWrongType(key);
        return fallback;
    }

    void deleteKey(const std::string& key);

private:
    using Value = std::variant<bool, int, float, std::string>;

    void store(const std::string& key, Value value);
    void write();
    std::string encode() const;
    bool decode(std::string_view bytes);
    static void reportWrongType(const std::string& key);

    std::map<std::string, Value> values_;
    Cipher cipher_;
    std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace hw
