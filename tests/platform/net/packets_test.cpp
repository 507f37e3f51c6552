/*
 * Checks the text and byte forms that the network code depends on: grouping of addresses, packed
 * floats, relay messages, and host with port. Most tests feed literal input and compare exact
 * output, or encode and decode again and compare the values. Damaged or oversized input must be
 * refused with an empty result, a false or an exception, so the cases just past a limit matter as
 * much as the good ones.
 */
#include <gtest/gtest.h>

#include "platform/net/address.hpp"
#include "platform/net/bit_packer.hpp"
#include "platform/net/relay_packet.hpp"

namespace hw {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Address, LinksAreCountedByTheBlockThatOneHostIsGiven) {
    // An IPv6 address counts by its first four groups, an IPv4 one as a whole. The mapped form
    // counts as the IPv4 address it carries, so one host doesn't count as two.
    const std::pair<const char*, const char*> blocks[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::9", "2001:db8:1:2::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"::1", "::/64"},
        {"", ""},
    };
    for (const auto& [address, block] : blocks) EXPECT_EQ(addressBlock(address), block) << address;
}

TEST(Address, ANetworkIsTheLeadingBitsThatTheSettingsName) {
    const std::pair<const char*, const char*> networks[] = {
        {"192.0.2.7", "192.0.2.0/24"},
        {"::ffff:192.0.2.7", "192.0.2.0/24"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1::/48"},
        {"2001:db8:1:ffff::9", "2001:db8:1::/48"},
        {"2001:db8:2::1", "2001:db8:2::/48"},
        {"embedded", "embedded"},
    };
    for (const auto& [address, network] : networks)
        EXPECT_EQ(addressNetwork(address, {.ipv4 = 24, .ipv6 = 48}), network) << address;
    // A prefix may end inside a group: 20 bits keep the upper four of the third number, and 2 has
    // none of them set, so it becomes 0.
    EXPECT_EQ(addressNetwork("192.0.2.77", {.ipv4 = 20, .ipv6 = 48}), "192.0.0.0/20");
    EXPECT_EQ(addressNetwork("2001:db8:1:2::1", {.ipv4 = 24, .ipv6 = 44}), "2001:db8::/44");
}

TEST(BitPacker, WritesLowBitsFirstAndMarksTheEnd) {
    const FloatCompressor compressor(-400, 400, 0.05f);
    BitPacker packer;
    packer.writeBool(false);
    // The false takes bit 0 and the end mark sets bit 1, which gives 0x02.
    EXPECT_EQ(packer.pack(), Bytes{0x02});

    packer.clear();
    packer.writeFloat(0, compressor);  // code 8000 = 0x1f40 in 14 bits
    // The low byte 0x40 goes first; the other six bits are 0x1f, and the end mark above them adds
    // 0x40, making 0x5f.
    EXPECT_EQ(packer.pack(), (Bytes{0x40, 0x5f}));
}

TEST(BitPacker, APoseTakesElevenBytesAndStaysInRange) {
    const FloatCompressor compressor(-400, 400, 0.05f);
    BitPacker packer;
    for (const float value : {12.34f, -999.f, 999.f, 359.9f, std::nanf(""), 0.2f}) packer.writeFloat(value, compressor);
    const Bytes bytes = packer.pack();
    // 800 / 0.05 = 16000 steps need 14 bits; six values and the end mark make 85 bits, which fill
    // 11 bytes.
    ASSERT_EQ(bytes.size(), 11u);

    EXPECT_FALSE(packer.unpack(bytes, 12));
    ASSERT_TRUE(packer.unpack(bytes, 11));
    // Values out of range come back as the nearest limit and NaN as 0; the others may be off by
    // half a step.
    for (const float value : {12.34f, -400.f, 400.f, 359.9f, 0.f, 0.2f})
        EXPECT_NEAR(packer.readFloat(compressor), value, 0.025f);
    // Fourteen set bits are code 16383, which would read as 419.15, so the reader has to clamp as
    // well.
    packer.unpack(Bytes{0xff, 0xff}, 2);
    EXPECT_EQ(packer.readFloat(compressor), 400);
}

TEST(RelayPacket, FieldsKeepTheirTypesAndDamageIsNoticed) {
    const RelayData data{7, std::int64_t{1} << 50, 0.1f, "안녕", glm::vec3(1, 2, 3), INFINITY};
    const std::string wire = RelayMessage{RelaySignal::Packet, {.opCode = 20, .data = data, .targets = {0}}}.encode();
    const RelayData back = RelayMessage::decode(wire).value().packet.data;
    EXPECT_EQ(back, data);
    // Field 1 is an integer and isn't converted; 6 and 7 lie past the last field, which is 5.
    EXPECT_FALSE(back.getFloat(1));
    EXPECT_FALSE(back.getFloat(6));
    EXPECT_FALSE(back.getInt(7));

    // Every shorter prefix must be refused, wherever the cut falls.
    for (std::size_t size = 0; size < wire.size(); ++size)
        EXPECT_FALSE(RelayMessage::decode(wire.substr(0, size))) << size;
    EXPECT_FALSE(RelayMessage::decode(wire + "x"));
    EXPECT_FALSE(RelayMessage::decode(RelayMessage{RelaySignal::Packet, {.data = {"\xff"}}}.encode()));
}

/// The relay counts a packet before passing it on, so the count must be what writing it takes; and what a reader
/// would refuse is never written.
TEST(RelayPacket, ItsCountedSizeIsWhatItTakesAndNoneIsWrittenThatTheReaderWouldRefuse) {
    // Two halves leave no room for the rest of the message, so the last packet is over the limit;
    // the one before gives up 40 bytes from each half to fit closely.
    const std::string half(kLongestRelayMessage / 2, 'a');
    const RelayPacket packets[] = {
        {},
        {.opCode = 20, .data = {7, std::int64_t{1}, 0.5f, "안녕", glm::vec3(1)}, .bytes = {1, 2}, .targets = {0, 3}},
        {.opCode = 14, .data = {half.substr(40)}, .bytes = Bytes(kLongestRelayMessage / 2 - 40)},
        {.opCode = 14, .data = {half, half}},
    };
    for (const RelayPacket& packet : packets) {
        const RelayMessage message{RelaySignal::Packet, packet};
        if (packet.encodedSize() > kLongestRelayMessage) {
            EXPECT_THROW(message.encode(), std::length_error) << packet.encodedSize();
        } else {
            const std::string wire = message.encode();
            EXPECT_EQ(wire.size(), packet.encodedSize());
            EXPECT_TRUE(RelayMessage::decode(wire)) << wire.size();
        }
    }
}

TEST(Address, ReadsHostAndPort) {
    for (const char* good : {"localhost:7420", "[::1]:80"}) EXPECT_EQ(Address::parse(good).value().text(), good);
    // A port must be present and fit in 16 bits, so 70000 fails.
    for (const char* bad : {"", "host", ":80", "host:", "host:70000", "host:-1", "a b:1"})
        EXPECT_FALSE(Address::parse(bad)) << bad;
}

}  // namespace
}  // namespace hw
