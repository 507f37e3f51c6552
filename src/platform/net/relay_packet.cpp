/*
 * Turns relay messages into bytes and back, and keeps a packet's typed fields by number. `encode`,
 * `decode` and `encodedSize` share one layout, so a change to any of them must be made in all
 * three. The reader does not stop at a shortage but remembers it, and `decode` passes a message on
 * only after a last check that the bytes ran out exactly at its end.
 */
#include "platform/net/relay_packet.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/text/unicode.hpp"

namespace hw {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers travel as they lie in memory");

class Writer {
public:
    template <class T>
    void put(const T& value) {
        // Copies the object as it lies in memory, so it suits only plain types without padding or
        // pointers: an int takes four bytes, an enum of this protocol one.
        wire.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Strings need this overload: the template above would write the string object itself, pointer
    // and all, instead of its characters.
    void put(const std::string& text) { putList(text); }
    template <class List>
    void putList(const List& list) {
        // The bound of 32768 also keeps the count within the two bytes written next. It counts
        // elements, not bytes.
        if (list.size() > kLongestRelayMessage) throw std::length_error("a relay packet is too long");
        put(static_cast<std::uint16_t>(list.size()));
        for (const auto& element : list) put(element);
    }

    std::string wire;
};

/// Reads zeros once the message has run out, and remembers that it did.
class Reader {
public:
    explicit Reader(std::string_view wire) : rest_(wire) {}

    template <class T>
    T get() {
        T value{};
        // A value that does not fit consumes nothing: with three bytes left, an int reads as 0 and
        // the three bytes stay.
        if (rest_.size() < sizeof value) {
            failed_ = true;
            return value;
        }
        std::memcpy(static_cast<void*>(&value), rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    template <class List>
    List getList() {
        List list;
        // The count comes from the peer, so the loop ends at the first failed element: a count of
        // 65535 before ten bytes adds at most one element too many.
        for (int left = get<std::uint16_t>(); left > 0 && !failed_; --left) {
            list.push_back(get<typename List::value_type>());
        }
        return list;
    }
    std::optional<RelayData::Value> getValue() {
        // These numbers are the variant's indexes, which `encode` writes, so reordering the
        // variant changes the wire format.
        switch (get<std::uint8_t>()) {  // the order of RelayData::Value
            case 0: return get<int>();
            case 1: return get<std::int64_t>();
            case 2: return get<float>();
            case 3:
                if (auto text = getList<std::string>(); isValidUtf8(text)) return text;
                return std::nullopt;
            case 4: return get<glm::vec3>();
            default: return std::nullopt;
        }
    }
    // Bytes left over make a message as malformed as missing ones do.
    bool endedCleanly() const { return !failed_ && rest_.empty(); }

private:
    std::string_view rest_;
    bool failed_ = false;
};

}  // namespace

RelayData::RelayData(std::initializer_list<Value> values) {
    int field = 0;
    for (const Value& value : values) set(++field, value);
}

RelayData& RelayData::set(int field, Value value) {
    // The number travels in one byte, and `decode` refuses a field 0.
    if (field < 1 || field > kMostFields) throw std::out_of_range("no such field in a relay packet");
    fields_.insert_or_assign(field, std::move(value));
    return *this;
}

template <class T>
std::optional<T> RelayData::get(int field) const {
    const auto found = fields_.find(field);
    // Nothing is converted: a field set as an int gives nothing through `getLong`.
    if (found == fields_.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
    return std::get<T>(found->second);
}

std::optional<int> RelayData::getInt(int field) const {
    return get<int>(field);
}

std::optional<std::int64_t> RelayData::getLong(int field) const {
    return get<std::int64_t>(field);
}

std::optional<float> RelayData::getFloat(int field) const {
    const auto value = get<float>(field);
    // `decode` lets a NaN or an infinity through, so it is stopped here, as in `getVector`.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<std::string> RelayData::getString(int field) const {
    return get<std::string>(field);
}

std::optional<glm::vec3> RelayData::getVector(int field) const {
    const auto value = get<glm::vec3>(field);
    return value && std::isfinite(value->x) && std::isfinite(value->y) && std::isfinite(value->z) ? value
                                                                                                  : std::nullopt;
}

// An empty packet takes 15 bytes. An int field adds 2 + 4, which makes 21; the text "hi" adds 2 +
// 2 + 2, the same.
std::size_t RelayPacket::encodedSize() const {
    // The signal, the delivery, the op code, the sender, the two lists and the count of fields.
    std::size_t size = 1 + 1 + 4 + 4 + 2 + targets.size() * sizeof(int) + 2 + bytes.size() + 1;
    for (const auto& [field, value] : data.fields()) {
        size += 2;  // the field and its type
        std::visit(
            [&size](const auto& held) {
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                    size += 2 + held.size();
                } else {
                    size += sizeof held;
                }
            },
            value);
    }
    return size;
}

std::string RelayMessage::encode() const {
    // Else the reader would refuse it; and past this a list's count would no longer fit its two bytes.
    if (packet.encodedSize() > kLongestRelayMessage) throw std::length_error("a relay packet is too long");
    Writer writer;
    writer.put(signal);
    writer.put(packet.delivery);
    writer.put(packet.opCode);
    writer.put(packet.sender);
    writer.putList(packet.targets);
    writer.putList(packet.bytes);
    // The count fits its byte, as `set` admits only the keys 1 to 255.
    writer.put(static_cast<std::uint8_t>(packet.data.fields().size()));
    for (const auto& [field, value] : packet.data.fields()) {
        writer.put(static_cast<std::uint8_t>(field));
        writer.put(static_cast<std::uint8_t>(value.index()));
        std::visit([&](const auto& held) { writer.put(held); }, value);
    }
    // A member is not moved out by a plain return, which would copy the whole message.
    return std::move(writer.wire);
}

std::optional<RelayMessage> RelayMessage::decode(std::string_view wire) {
    if (wire.size() > kLongestRelayMessage) return std::nullopt;
    Reader reader(wire);
    RelayMessage message;
    RelayPacket& packet = message.packet;
    message.signal = reader.get<RelaySignal>();
    packet.delivery = reader.get<Delivery>();
    packet.opCode = reader.get<int>();
    packet.sender = reader.get<int>();
    packet.targets = reader.getList<std::vector<int>>();
    packet.bytes = reader.getList<std::vector<std::uint8_t>>();
    // Once the message has run out, the next field reads as 0 and ends the loop, whatever the
    // count promised. A number that comes twice keeps its last value.
    for (int left = reader.get<std::uint8_t>(); left > 0; --left) {
        const int field = reader.get<std::uint8_t>();
        auto value = reader.getValue();
        if (field == 0 || !value) return std::nullopt;
        packet.data.set(field, std::move(*value));
    }
    packet.size = static_cast<int>(wire.size());
    // Any byte can be read into an enum, so the range is checked here. Both tests name the last
    // enumerator and must follow when one is added.
    const bool known = message.signal <= RelaySignal::PeerLeft && packet.delivery <= Delivery::UnreliableSequenced;
    if (!known || !reader.endedCleanly()) return std::nullopt;
    return message;
}

}  // namespace hw
