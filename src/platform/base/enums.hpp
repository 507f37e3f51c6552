#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares, at namespace scope, an enumeration whose values can be named in data and in text:
/// HW_ENUM(DeathKind, Normal, Explosion, Blood = 5);
#define HW_ENUM(Name, ...)                                              \
    enum class Name { __VA_ARGS__ };                                    \
    [[maybe_unused]] constexpr std::string_view enumDeclaration(Name) { \
        return #__VA_ARGS__;                                            \
    }                                                                   \
    static_assert(true)

namespace hw {

template <class E>
concept NamedEnum = requires(E value) {
    enumDeclaration(value);
};

/// The names and numbers of one enumeration.
struct EnumTable {
    struct Entry {
        std::string name;
        int value;
    };
    std::vector<Entry> entries;

    explicit EnumTable(std::string_view declaration);
    /// A number without a name reads as its digits.
    std::string nameOf(int value) const;
    std::optional<int> valueOf(std::string_view name) const;
    bool has(int value) const;
};

template <NamedEnum E>
const EnumTable& enumTable() {
    static const EnumTable table(enumDeclaration(E{}));
    return table;
}

template <NamedEnum E>
std::string enumName(E value) {
    return enumTable<E>().nameOf(static_cast<int>(value));
}

template <NamedEnum E>
int enumCount() {
    return static_cast<int>(enumTable<E>().entries.size());
}

template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    const std::optional<int> value = enumTable<E>().valueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Checks a number that came from a peer or a stored record.
template <NamedEnum E>
std::optional<E> enumFromNumber(int number) {
    return enumTable<E>().has(number) ? std::optional(static_cast<E>(number)) : std::nullopt;
}

template <class E>
requires std::is_enum_v<E>
constexpr int toInt(E value) {
    return static_cast<int>(value);
}

}  // namespace hw
