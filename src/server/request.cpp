/*
 * Turns the attributes of a client's request into checked values for the scripts. Each reader ends
 * in `require`, directly or through another reader, and a failed check throws the `Refusal` that
 * stops the script. What a reader returns has therefore passed its checks, and scripts need not
 * repeat them.
 */
#include "server/request.hpp"

#include <algorithm>

#include "platform/text/unicode.hpp"

namespace hw::server {
namespace {

// A null value is answered with REQUIRED whichever check failed, any other value with MALFORMED.
void require(bool fits, const Json& value, std::string_view name) {
    if (!fits) throw Refusal{std::string(name), value.isNull() ? "REQUIRED" : "MALFORMED"};
}

}  // namespace

const std::string& Request::text(std::string_view name, std::size_t longest) const {
    const Json& value = attributes[name];
    require(value.isString() && value.asString().size() <= longest, value, name);
    return value.asString();
}

std::string Request::name(std::string_view name) const {
    // Nothing counts as taken here, so the result is never empty and can be dereferenced
    // unchecked.
    return freeName(name, [](const std::string&) { return false; })->name;
}

std::optional<FreeName> Request::freeName(std::string_view name,
                                          const std::function<bool(const std::string&)>& taken) const {
    const Json& value = attributes[name];
    // Composition makes a name at most this much shorter: three jamo become one syllable.
    constexpr std::size_t kMostShrinking = 3;
    require(
        value.isString() && value.asString().size() <= kMostShrinking * kLongestName && isValidUtf8(value.asString()),
        value, name);
    std::string composedName = composed(value.asString());
    require(isShownName(composedName), value, name);
    std::optional<std::string> skeleton = lookAlikeSkeleton(composedName);
    require(skeleton.has_value(), value, name);
    if (taken(*skeleton)) return std::nullopt;
    require(isIdentifier(composedName), value, name);
    return FreeName{std::move(composedName), std::move(*skeleton)};
}

std::string Request::shown(std::string_view name, std::size_t longest) const {
    const std::string& original = text(name, longest);
    std::string cleaned = shownText(original);
    // An empty original passes; one that only cleaning has emptied is refused.
    require((!cleaned.empty() || original.empty()) && cleaned.size() <= longest, attributes[name], name);
    return cleaned;
}

int Request::integer(std::string_view name) const {
    const Json& value = attributes[name];
    // The two reads differ for a number beyond the range of `int`, which is refused and not cut
    // down.
    require(value.isInteger() && value.asInt() == value.asInt64(), value, name);
    return value.asInt();
}

const Json& Request::record(std::string_view name, std::size_t longest) const {
    const Json& value = attributes[name];
    // The limit applies to the record as written out again, not to the bytes that arrived.
    require(value["type"].isString() && value.dump().size() <= longest, value, name);
    return value;
}

}  // namespace hw::server
