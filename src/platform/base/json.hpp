#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hw {

/// Text that is not JSON, or that nests too deeply.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A JSON value for data files and messages; objects keep their keys in the order given.
/// Reading never fails: a missing member is null, and a value of another kind reads as the fallback.
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Members = std::vector<Member>;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(std::int64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<std::int64_t>(value)) {}
    Json(double value);
    /// Stored as the double nearest to the float's shortest text, so that 0.1f is written "0.1".
    Json(float value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const void*) = delete;
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json array(Array items = {});
    static Json object(Members members = {});

    /// Accepts comments. Throws JsonError.
    static Json parse(std::string_view text, int maximumDepth = 64);
    static std::optional<Json> tryParse(std::string_view text, int maximumDepth = 64);
    /// Compact text; bytes that are not UTF-8 become U+FFFD.
    std::string dump() const;

    bool isNull() const { return value_.index() == 0; }
    bool isBool() const { return value_.index() == 1; }
    bool isInteger() const { return value_.index() == 2; }
    bool isNumber() const { return value_.index() == 2 || value_.index() == 3; }
    bool isString() const { return value_.index() == 4; }
    bool isArray() const { return value_.index() == 5; }
    bool isObject() const { return value_.index() == 6; }

    bool asBool(bool fallback = false) const;
    /// Numbers truncate and saturate.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    const std::string& asString() const;

    /// Items of an array or members of an object.
    int size() const;
    const Array& items() const;
    const Members& members() const;
    const Json& operator[](int index) const;
    const Json& operator[](std::string_view key) const;
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    bool has(std::string_view key) const { return find(key) != nullptr; }

    /// The editing calls first turn a value of another kind into an empty array or object.
    Array& editItems();
    Members& editMembers();
    /// The member, added as null if absent.
    Json& edit(std::string_view key);
    Json& set(std::string_view key, Json value);
    Json& push(Json value);
    void erase(std::string_view key);

    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members> value_;
};

}  // namespace hw
