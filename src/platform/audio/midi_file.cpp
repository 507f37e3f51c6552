/*
 * Writes a score as a MIDI file in memory, repeated for a number of rounds. Tracks are first
 * turned into messages with absolute ticks, then sorted together and written with the time since
 * the previous message.
 */
#include "platform/audio/midi_file.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/sound/score.hpp"

namespace hw {
namespace {

constexpr int kTicksPerStep = 24;
/// A note ends just before the next, so that a repeated key is struck again.
constexpr int kGapTicks = 2;
constexpr int kDrumChannel = 9;
constexpr int kReverb = 56;

enum Status { kNoteOff = 0x80, kNoteOn = 0x90, kControl = 0xB0, kProgram = 0xC0, kMeta = 0xFF };
enum Control { kVolume = 7, kPan = 10, kReverbSend = 91 };
enum Meta { kEndOfTrack = 0x2F, kTempo = 0x51 };

struct Message {
    int tick;
    std::string bytes;
};

std::string bytesOf(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

// Most significant byte first: 500000 in three bytes is 07 A1 20.
std::string bigEndian(size_t value, int size) {
    std::string bytes;
    while (size-- > 0) bytes += static_cast<char>(value >> 8 * size);
    return bytes;
}

// Seven bits to a byte, with the top bit set on all but the last: 200 becomes 81 48. The value
// must not be negative, or the shift would never reach zero.
std::string variableLength(int value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

// A data byte with its top bit set would be read as a new status, so values are held to seven
// bits.
int dataByte(int value) {
    return std::clamp(value, 0, 127);
}

void addTrack(std::vector<Message>& messages, const Score::Track& track, int channel, int steps, int rounds) {
    messages.push_back({0, bytesOf({kProgram | channel, dataByte(track.instrument)})});
    messages.push_back({0, bytesOf({kControl | channel, kVolume, dataByte(track.volume)})});
    messages.push_back({0, bytesOf({kControl | channel, kPan, dataByte(64 + track.pan)})});
    messages.push_back({0, bytesOf({kControl | channel, kReverbSend, kReverb})});
    for (int round = 0; round < rounds; ++round) {
        for (const Score::Note& note : track.notes) {
            // In round 1 of a 64-step score, a note at step 4 lasting 2 steps starts at tick (64 +
            // 4) * 24 = 1632 and ends at 1632 + 48 - 2 = 1678.
            const int start = (round * steps + note.step) * kTicksPerStep;
            const int end = start + note.steps * kTicksPerStep - kGapTicks;
            messages.push_back({start, bytesOf({kNoteOn | channel, note.key, note.velocity})});
            messages.push_back({end, bytesOf({kNoteOff | channel, note.key, 0})});
        }
    }
}

}  // namespace

std::string writeMidiFile(const Score& score, int rounds) {
    // MIDI gives tempo as the length of a beat: 120 beats a minute is 500000 microseconds.
    const auto microsecondsPerBeat = static_cast<size_t>(60e6 / score.tempo);
    std::vector<Message> messages = {{0, bytesOf({kMeta, kTempo, 3}) + bigEndian(microsecondsPerBeat, 3)}};
    int nextChannel = 0;
    for (const Score::Track& track : score.tracks) {
        addTrack(messages, track, track.drums ? kDrumChannel : nextChannel++, score.steps(), rounds);
    }
    // Placed at the full length of the rounds, so a rest at the end of the score is kept.
    messages.push_back({rounds * score.steps() * kTicksPerStep, bytesOf({kMeta, kEndOfTrack, 0})});
    // Must be stable: at tick 0 the tempo and instrument settings have to stay ahead of the first
    // notes, and the end marker, added last, has to stay behind anything on its tick.
    std::ranges::stable_sort(messages, {}, &Message::tick);

    std::string track;
    int lastTick = 0;
    for (const Message& message : messages) {
        track += variableLength(message.tick - lastTick) + message.bytes;
        lastTick = message.tick;
    }
    const std::string header = bigEndian(0, 2) + bigEndian(1, 2)  // format 0, with its one track
                               + bigEndian(kTicksPerStep * Score::kStepsPerBeat, 2);
    return "MThd" + bigEndian(header.size(), 4) + header + "MTrk" + bigEndian(track.size(), 4) + track;
}

}  // namespace hw
