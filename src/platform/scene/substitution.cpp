/*
 * Rewrites JSON in place in two separate steps: substitute fills in variables, and evaluateSums
 * turns texts that begin with "=" into numbers. Both walk arrays and objects recursively and use
 * nextMention to spot variables. A sum that still mentions a variable is not computed, so its
 * variables have to be substituted first.
 */
#include "platform/scene/substitution.hpp"

#include <charconv>

#include "platform/base/data_files.hpp"

namespace hw {
namespace {

// The range covers the "$" and any braces, the name does not. The name is a view into the scanned
// text and must not outlive it.
struct Mention {
    std::size_t begin, end;
    std::string_view name;
};

bool isNameCharacter(char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// In "a${hp}b" the sign is at 1 and the name runs from 3 to 5, so the mention is 1 to 6 with the
// name "hp".
std::optional<Mention> nextMention(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find('$', from); at != std::string_view::npos; at = text.find('$', at + 1)) {
        const bool braced = text.substr(at + 1).starts_with('{');
        const std::size_t first = at + (braced ? 2 : 1);
        std::size_t last = first;
        while (last < text.size() && isNameCharacter(text[last])) ++last;
        // A "$" without a name, or before a digit as in "$5", is ordinary text.
        if (last == first || std::isdigit(static_cast<unsigned char>(text[first]))) continue;
        return Mention{at, std::min(last + (braced ? 1 : 0), text.size()), text.substr(first, last - first)};
    }
    return std::nullopt;
}

std::string substituted(std::string_view text, const Json& variables) {
    std::string result;
    // How much of the text has been dealt with. An unknown variable does not move it, so its
    // mention is copied unchanged with the next piece: with only a = 1, "$a-$b" becomes "1-$b".
    // Inserted values are not scanned again.
    std::size_t copied = 0;
    for (auto mention = nextMention(text, 0); mention; mention = nextMention(text, mention->end)) {
        const Json* value = variables.find(mention->name);
        if (!value) continue;
        result.append(text.substr(copied, mention->begin - copied));
        result.append(value->isString() ? value->asString() : value->dump());
        copied = mention->end;
    }
    return result.append(text.substr(copied));
}

// A recursive descent parser with one method per level of precedence: terms calls factors, which
// calls operand. "=2+3*4" adds 2 and the factor 12 to give 14.
class Sum {
public:
    explicit Sum(std::string text) : text_(std::move(text)) { std::erase(text_, ' '); }

    double evaluate() {
        const double value = terms();
        // Text left over is an error, and so is a result that is not finite, such as that of
        // "=1/0".
        if (at_ != text_.size() || !std::isfinite(value)) fail();
        return value;
    }

private:
    [[noreturn]] void fail() const { throw DataError(fmt::format("\"{}\" is not a sum", text_)); }
    bool take(std::string_view token) {
        const bool found = std::string_view(text_).substr(at_).starts_with(token);
        if (found) at_ += token.size();
        return found;
    }
    double terms() {
        double value = factors();
        for (;;) {
            if (take("+"))
                value += factors();
            else if (take("-"))
                value -= factors();
            else
                return value;
        }
    }
    double factors() {
        double value = operand();
        for (;;) {
            // "//" has to be tried before "/", which would otherwise take its first half. It
            // rounds down, so -7//2 is -4, while % keeps the sign of the left side, so -7%3 is -1.
            if (take("*"))
                value *= operand();
            else if (take("//"))
                value = std::floor(value / operand());
            else if (take("/"))
                value /= operand();
            else if (take("%"))
                value = std::fmod(value, operand());
            else
                return value;
        }
    }
    double operand() {
        // The sign belongs to the next operand alone, which lets it follow another operator:
        // "=2*-3" is -6.
        if (take("-")) return -operand();
        double value = 0;
        if (take("(")) {
            value = terms();
            if (!take(")")) fail();
            return value;
        }
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        if (error != std::errc()) fail();
        at_ = static_cast<std::size_t>(end - text_.data());
        return value;
    }

    std::string text_;
    std::size_t at_ = 1;  ///< past the "="
};

}  // namespace

void substitute(Json& value, const Json& variables) {
    if (value.isString()) {
        const std::string& text = value.asString();
        const std::optional<Mention> first = nextMention(text, 0);
        if (!first) return;
        // With n = 5, "$n" becomes the number 5, but "x$n" becomes the text "x5".
        const Json* whole = first->begin == 0 && first->end == text.size() ? variables.find(first->name) : nullptr;
        value = whole ? *whole : Json(substituted(text, variables));
    } else if (value.isArray()) {
        for (Json& item : value.editItems()) substitute(item, variables);
    } else if (value.isObject()) {
        // A loop has counters of its own, which hide the outer ones everywhere but in its head.
        std::optional<Json> inner;
        if ((value.has("repeat") || value.has("each")) && variables.has("i")) {
            inner = variables;
            inner->erase("i");
            inner->erase("n");
        }
        for (auto& [key, member] : value.editMembers()) {
            // With i = 2 outside, "repeat": "$i" becomes 2, while "$i" in the other members stays
            // for the inner loop to fill.
            const Json& visible = inner && key != "repeat" && key != "each" ? *inner : variables;
            if (nextMention(key, 0)) key = substituted(key, visible);
            substitute(member, visible);
        }
    }
}

void evaluateSums(Json& value, bool isFinal) {
    if (value.isArray()) {
        for (Json& item : value.editItems()) evaluateSums(item, isFinal);
    } else if (value.isObject()) {
        for (Json::Member& member : value.editMembers()) evaluateSums(member.second, isFinal);
    } else if (const std::optional<Mention> left = nextMention(value.asString(), 0)) {
        // Applies to any text that mentions a variable, not just to sums. Before the final pass
        // such a text is left as it is.
        if (isFinal) throw DataError(fmt::format("no such parameter: ${}", left->name));
    } else if (value.asString().size() > 1 && value.asString().starts_with('=')) {
        // Whole results are stored as integers: "=40*2+10" gives 90 and "=1/4" gives 0.25. A lone
        // "=" stays text.
        const double result = Sum(value.asString()).evaluate();
        value = result == std::trunc(result) ? Json(Json(result).asInt64()) : Json(result);
    }
}

}  // namespace hw
