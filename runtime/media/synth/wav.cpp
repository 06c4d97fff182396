/*
 * Writes and reads 16-bit PCM WAV data, building each number byte by byte, lowest first, whatever
 * the machine's own order. encode_wav lays down a fixed 44-byte header and then the samples.
 * decode_wav searches for its chunks instead, so files with extra chunks or another order are read
 * too. The get_ and has_tag helpers check no bounds: their callers must have made sure the bytes
 * are there.
 */
#include "runtime/media/synth/wav.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>

namespace rt::synth {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t get_u32(std::span<const uint8_t> b, size_t at) {
    // The top byte is widened first: shifted as an int, a value of 128 or more would reach the
    // sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t get_u16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool has_tag(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// A RIFF chunk's body, by its tag; empty when there is none (or it runs past the end).
struct Chunk {
    std::span<const uint8_t> body;
    // Tells an empty chunk from a missing one, as both have an empty body.
    bool found = false;
};

Chunk find_chunk(std::span<const uint8_t> bytes, const char* tag) {
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = get_u32(bytes, at + 4);
        // The subtraction cannot wrap, because the loop condition made sure of the 8 header bytes;
        // adding size to at instead could overflow a 32-bit size_t.
        if (size > bytes.size() - at - 8) return {};
        if (has_tag(bytes, at, tag)) return {bytes.subspan(at + 8, size), true};
        // A 5-byte body moves at on by 14: 8 of header, 5 of body, 1 of padding.
        at += 8 + size + (size & 1);  // bodies are padded to an even length
    }
    return {};
}

std::optional<Pcm16> read_format(std::span<const uint8_t> fmt, std::string& error) {
    // A missing chunk ends up here too, its body being empty.
    if (fmt.size() < 16) {
        error = "the WAV file has no format";
        return std::nullopt;
    }
    Pcm16 pcm;
    pcm.channels = get_u16(fmt, 2);
    // Capped so that the cast cannot turn a huge rate negative.
    pcm.rate = static_cast<int>(std::min<uint32_t>(get_u32(fmt, 4), INT32_MAX));
    if (get_u16(fmt, 0) != 1 || get_u16(fmt, 14) != 16 || pcm.channels < 1 || pcm.channels > 2 ||
        pcm.rate <= 0) {
        error = "the WAV file is not 16-bit PCM, mono or stereo";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace

std::vector<uint8_t> encode_wav(const Sound& sound) {
    std::vector<int16_t> pcm = to_pcm16(sound.samples);
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(sound.channels);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The file's size less this field and the tag before it: one second of stereo has 176400 data
    // bytes, so 176436.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, channels);
    put_u32(out, kSampleRate);
    put_u32(out, kSampleRate * channels * 2u);
    put_u16(out, static_cast<uint16_t>(channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (int16_t s : pcm) put_u16(out, static_cast<uint16_t>(s));
    return out;
}

std::optional<Pcm16> decode_wav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    const Chunk fmt = find_chunk(bytes, "fmt ");
    std::optional<Pcm16> pcm = read_format(fmt.body, error);
    if (!pcm) return std::nullopt;
    const Chunk data = find_chunk(bytes, "data");
    const size_t frame_bytes = 2 * static_cast<size_t>(pcm->channels);
    // No samples at all is accepted, but a length that splits a frame is not: stereo data must be
    // a multiple of 4 bytes.
    if (!data.found || data.body.size() % frame_bytes != 0) {
        error = "the WAV file's samples are missing or cut off";
        return std::nullopt;
    }
    pcm->samples.resize(data.body.size() / 2);
    for (size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = static_cast<int16_t>(get_u16(data.body, 2 * i));
    return pcm;
}

bool write_wav(const std::string& path, const Sound& sound) {
    std::vector<uint8_t> bytes = encode_wav(sound);
    std::ofstream out(path, std::ios::binary);
    // After a failed open this writes nothing and the stream stays failed, so the result is false.
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace rt::synth
