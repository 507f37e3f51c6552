/*
 * Holds a JSON value as a variant and converts it to and from text. Parsing feeds the library's
 * events to a builder that fills the tree directly, while writing walks the tree recursively.
 * Readers fall back to shared empty values when the kind is wrong, so lookups can be chained
 * without checks. Editors change the kind in place instead.
 */
#include "platform/base/json.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

namespace hw {
namespace {

// Missing members and items refer to this one value, so a lookup can return a reference and be
// followed by another.
const Json kNull;

/// Builds a Json from the parser's events, with no tree in between.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(int maximumDepth) : maximumDepth_(static_cast<std::size_t>(maximumDepth)) {}

    Json result;

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Integers are stored signed, so one above INT64_MAX becomes a double: it loses low digits
        // but does not turn negative.
        return value > INT64_MAX ? add(static_cast<double>(value)) : add(value);
    }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view what = error.what();
        // The library's message opens with a bracketed identifier and a space; the text kept
        // starts after them. Throwing here ends the parse at the first error.
        throw JsonError(std::string(what.substr(what.find(']') + 2)));
    }

private:
    // Puts a value where the parse stands: at the root, at the end of the innermost open array, or
    // under the last key read. The reference returned is to its final place, which `open` needs.
    Json& place(Json value) {
        if (open_.empty()) return result = std::move(value);
        if (open_.back()->isArray()) return open_.back()->editItems().emplace_back(std::move(value));
        return open_.back()->editMembers().emplace_back(std::move(key_), std::move(value)).second;
    }
    bool add(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        if (open_.size() >= maximumDepth_) throw JsonError("nested too deeply");
        // These pointers into vectors stay valid because only the innermost open container grows,
        // and its earlier children are closed by then. With a limit of 64, the 65th nested
        // container throws.
        open_.push_back(&place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::size_t maximumDepth_;
    std::vector<Json*> open_;
    std::string key_;
};

// Plain ASCII needs no escaping and is copied as it is; the library handles the rest, escaping
// control characters and replacing invalid UTF-8.
void writeString(const std::string& text, std::string& out) {
    const auto isPlain = [](char c) { return c >= ' ' && c < 127 && c != '"' && c != '\\'; };
    if (std::ranges::all_of(text, isPlain)) {
        out.append(1, '"').append(text).append(1, '"');
    } else {
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

void write(const Json& value, std::string& out) {
    if (value.isBool()) {
        out += value.asBool() ? "true" : "false";
    } else if (value.isInteger()) {
        // Integers are handled before the test for numbers, which they would also pass, so that
        // large ones keep every digit.
        out += std::to_string(value.asInt64());
    } else if (value.isNumber() && std::isfinite(value.asDouble())) {
        out += fmt::to_string(value.asDouble());
    } else if (value.isString()) {
        writeString(value.asString(), out);
    } else if (value.isArray()) {
        out += '[';
        for (const Json& item : value.items()) {
            // Comparing addresses finds the first item, the only one without a comma before it.
            if (&item != &value.items().front()) out += ',';
            write(item, out);
        }
        out += ']';
    } else if (value.isObject()) {
        out += '{';
        for (const Json::Member& member : value.members()) {
            if (&member != &value.members().front()) out += ',';
            writeString(member.first, out);
            out += ':';
            write(member.second, out);
        }
        out += '}';
    } else {
        // Infinities and NaN end here along with null, since JSON has no text for them.
        out += "null";
    }
}

// A plain cast of 0.1f gives 0.10000000149; going through the shortest text "0.1" gives the double
// 0.1.
double widened(float value) {
    char text[32];
    double result = value;
    std::from_chars(text, std::to_chars(text, std::end(text), value).ptr, result);
    return result;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : value_(value) {}
Json::Json(std::int64_t value) : value_(value) {}
Json::Json(double value) : value_(value) {}
Json::Json(float value) : value_(widened(value)) {}
Json::Json(std::string value) : value_(std::move(value)) {}
Json::Json(std::string_view value) : value_(std::string(value)) {}
Json::Json(const char* value) : value_(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both assignments go through a temporary, because the source may be a part of this value.
Json& Json::operator=(const Json& other) {
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept {
    // Once the contents are out, destroying the old tree can no longer take them along.
    auto taken = std::move(other.value_);
    value_ = std::move(taken);
    return *this;
}

Json Json::array(Array items) {
    Json json;
    json.value_ = std::move(items);
    return json;
}

Json Json::object(Members members) {
    Json json;
    json.value_ = std::move(members);
    return json;
}

Json Json::parse(std::string_view text, int maximumDepth) {
    Builder builder(maximumDepth);
    // The two flags reject anything but comments and spaces after the value, and let comments
    // pass.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
    return std::move(builder.result);
}

std::optional<Json> Json::tryParse(std::string_view text, int maximumDepth) {
    try {
        return parse(text, maximumDepth);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string Json::dump() const {
    std::string out;
    write(*this, out);
    return out;
}

bool Json::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(value_) : fallback;
}

int Json::asInt(int fallback) const {
    // Clamped before the cast, so 3000000000 reads as 2147483647 rather than wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(fallback), INT32_MIN, INT32_MAX));
}

std::int64_t Json::asInt64(std::int64_t fallback) const {
    // Returned directly, because a double cannot hold every integer above 2^53.
    if (isInteger()) return std::get<std::int64_t>(value_);
    if (!isNumber() || std::isnan(asDouble())) return fallback;
    // Casting a double outside the range is undefined. The bounds lie a little inside the limits
    // of about 9.22e18, so a double of 1e30 reads as 9200000000000000000.
    return static_cast<std::int64_t>(std::clamp(asDouble(), -9.2e18, 9.2e18));
}

float Json::asFloat(float fallback) const {
    return static_cast<float>(asDouble(fallback));
}

double Json::asDouble(double fallback) const {
    if (isInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    return isNumber() ? std::get<double>(value_) : fallback;
}

const std::string& Json::asString() const {
    static const std::string none;
    return isString() ? std::get<std::string>(value_) : none;
}

int Json::size() const {
    // Scalars and null count as 0, since `members` gives them an empty list.
    return static_cast<int>(isArray() ? items().size() : members().size());
}

const Json::Array& Json::items() const {
    static const Array none;
    return isArray() ? std::get<Array>(value_) : none;
}

const Json::Members& Json::members() const {
    static const Members none;
    return isObject() ? std::get<Members>(value_) : none;
}

const Json& Json::operator[](int index) const {
    return isArray() && index >= 0 && index < size() ? items()[static_cast<std::size_t>(index)] : kNull;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* found = find(key);
    return found ? *found : kNull;
}

// Searches in order and returns the first match; `parse` itself keeps both members when a key is
// repeated. The pointer is good until members are added or removed.
const Json* Json::find(std::string_view key) const {
    for (const auto& [name, value] : members()) {
        if (name == key) return &value;
    }
    return nullptr;
}

Json* Json::find(std::string_view key) {
    // Casting const away is allowed here because this overload runs on a value that is not const.
    return const_cast<Json*>(std::as_const(*this).find(key));
}

Json::Array& Json::editItems() {
    // `emplace` destroys whatever the value held before, so pushing to a string discards the
    // string.
    return isArray() ? std::get<Array>(value_) : value_.emplace<Array>();
}

Json::Members& Json::editMembers() {
    return isObject() ? std::get<Members>(value_) : value_.emplace<Members>();
}

Json& Json::edit(std::string_view key) {
    // On a value that is not an object the search finds nothing, and `editMembers` then makes it
    // one. Adding another member may move this one, so the reference should not be kept across
    // edits.
    if (Json* found = find(key)) return *found;
    return editMembers().emplace_back(std::string(key), Json()).second;
}

Json& Json::set(std::string_view key, Json value) {
    edit(key) = std::move(value);
    return *this;
}

Json& Json::push(Json value) {
    editItems().push_back(std::move(value));
    return *this;
}

void Json::erase(std::string_view key) {
    // Without the check, `editMembers` would turn a value of another kind into an empty object.
    if (isObject()) std::erase_if(editMembers(), [key](const Member& member) { return member.first == key; });
}

bool Json::operator==(const Json& other) const {
    // The variant holds 1 and 1.0 as different kinds, so mixed numbers are compared as doubles.
    // Nested values come through here too. Objects are equal only with their members in the same
    // order.
    if (isNumber() && other.isNumber() && isInteger() != other.isInteger()) return asDouble() == other.asDouble();
    return value_ == other.value_;
}

}  // namespace hw
