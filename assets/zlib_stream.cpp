/*
 * Compresses bytes into a zlib stream holding a single deflate block. At each position the main
 * loop tries the caller's distances, then emits either a match, which advances by its length, or
 * one literal. Symbols and extra bits pass through one BitWriter, which appends to the same vector
 * as the header bytes, so the checksum can follow only after the last partial byte is flushed.
 */
#include "assets/zlib_stream.h"

#include <algorithm>
#include <array>

namespace assets {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr unsigned kEndOfBlock = 256;

// The length codes from 257 on and the distance codes from 0 on: each one's smallest value and
// its extra bits.
struct CodeRange {
    std::uint16_t base;
    std::uint8_t extraBits;
};

// Both tables are sorted by base, which CodeOf's binary search needs. Length 258 has an entry of
// its own, so the one before it serves 227 to 257.
constexpr std::array<CodeRange, 29> kLengths = {{
    {3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},
    {11, 1},  {13, 1},  {15, 1},  {17, 1},  {19, 2},  {23, 2},  {27, 2},  {31, 2},
    {35, 3},  {43, 3},  {51, 3},  {59, 3},  {67, 4},  {83, 4},  {99, 4},  {115, 4},
    {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};

constexpr std::array<CodeRange, 30> kDistances = {{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},     {5, 1},     {7, 1},     {9, 2},
    {13, 2},    {17, 3},    {25, 3},    {33, 4},    {49, 4},    {65, 5},    {97, 5},
    {129, 6},   {193, 6},   {257, 7},   {385, 7},   {513, 8},   {769, 8},   {1025, 9},
    {1537, 9},  {2049, 10}, {3073, 10}, {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12},
    {16385, 13}, {24577, 13},
}};

// Deflate's bit order: values from their lowest bit, Huffman codes from their highest.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}

    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) PutBit((value >> i) & 1u);
    }

    void PutCode(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1u);
    }

    // Bits not yet filled go out as zeros. With nothing pending no byte is added, so a call on a
    // byte boundary changes nothing.
    void Flush() {
        if (used_ > 0) out_.push_back(pending_);
        pending_ = 0;
        used_ = 0;
    }

private:
    void PutBit(std::uint32_t bit) {
        pending_ = static_cast<std::uint8_t>(pending_ | bit << used_);
        if (++used_ == 8) Flush();
    }

    // The vector must outlive the writer, and bytes pushed to it directly while bits are pending
    // would land ahead of them.
    Bytes& out_;
    std::uint8_t pending_ = 0;
    int used_ = 0;
};

// A literal, the end of the block or a length code, in the fixed literal/length code.
void PutSymbol(BitWriter& bits, unsigned symbol) {
    // Code lengths differ by range: eight bits up to 143, nine up to 255, seven up to 279 and
    // eight beyond. The end of the block, 256, comes out as seven zero bits.
    if (symbol < 144) bits.PutCode(0x30 + symbol, 8);
    else if (symbol < 256) bits.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280) bits.PutCode(symbol - 256, 7);
    else bits.PutCode(0xC0 + symbol - 280, 8);
}

// The last code whose range starts at or below the value.
template <std::size_t N>
std::size_t CodeOf(const std::array<CodeRange, N>& ranges, std::size_t value) {
    // The search stops at the first range that starts beyond the value: length 20 stops at base
    // 23, index 13, so the result is 12. A value below the first base would wrap around, so
    // lengths must be at least 3 and distances at least 1.
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), value,
                                        [](std::size_t v, const CodeRange& range) { return v < range.base; });
    return static_cast<std::size_t>(after - ranges.begin()) - 1;
}

// Length 20 at distance 129 becomes symbol 269 with 1 in two extra bits, then distance code 14
// with 0 in six extra bits.
void PutMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
    const std::size_t lengthCode = CodeOf(kLengths, length);
    PutSymbol(bits, static_cast<unsigned>(257 + lengthCode));
    bits.Put(static_cast<std::uint32_t>(length - kLengths[lengthCode].base), kLengths[lengthCode].extraBits);
    const std::size_t distanceCode = CodeOf(kDistances, distance);
    bits.PutCode(static_cast<std::uint32_t>(distanceCode), 5);
    bits.Put(static_cast<std::uint32_t>(distance - kDistances[distanceCode].base),
             kDistances[distanceCode].extraBits);
}

// The distance must not exceed the position. It may be shorter than the match, which then copies
// bytes it has itself produced: ten equal bytes at the start become one literal and a match of
// length 9 at distance 1.
std::size_t MatchLength(const Bytes& data, std::size_t at, std::size_t distance) {
    const std::size_t limit = std::min(kMaxMatch, data.size() - at);
    std::size_t length = 0;
    while (length < limit && data[at + length] == data[at + length - distance]) ++length;
    return length;
}

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

Match LongestMatch(const Bytes& data, std::size_t at, std::span<const std::size_t> distances) {
    Match best;
    for (std::size_t distance : distances) {
        // A distance reaching before the start of the data is skipped, so the first byte is a
        // literal.
        if (distance > at || distance > kWindow) continue;
        const std::size_t length = MatchLength(data, at, distance);
        if (length > best.length) best = {length, distance};
    }
    return best;
}

std::uint32_t Adler32(const Bytes& data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result. A single byte of 1 gives 0x00020002.
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

}  // namespace

Bytes ZlibStream(const Bytes& data, std::span<const std::size_t> distances) {
    Bytes out = {0x78, 0x01};  // deflate in a 32 KB window, no dictionary
    BitWriter bits(out);
    // The three header bits go out as 1, 1, 0 from the lowest place up, leaving the pending byte
    // at 3.
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // in the fixed codes
    for (std::size_t at = 0; at < data.size();) {
        const Match match = LongestMatch(data, at, distances);
        // Deflate has no code for a length under 3, so shorter repeats go out as literals.
        if (match.length >= kMinMatch) {
            PutMatch(bits, match.length, match.distance);
            at += match.length;
        } else {
            PutSymbol(bits, data[at]);
            ++at;
        }
    }
    PutSymbol(bits, kEndOfBlock);
    bits.Flush();
    // The checksum covers the uncompressed input and is stored highest byte first.
    const std::uint32_t adler = Adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

}  // namespace assets
