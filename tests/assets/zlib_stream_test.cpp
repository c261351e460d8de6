#include "assets/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// What zlib inflates the stream to, checksum checked; empty when it refuses it or when more
// comes out than was put in.
Bytes Inflated(const Bytes& stream, std::size_t size) {
    Bytes out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return {};
    out.resize(length);
    return out;
}

// Bytes that seldom repeat, so that only the repeats a test puts in are found.
Bytes Scattered(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

Bytes RoundTrip(const Bytes& data, std::size_t distance) {
    const std::array<std::size_t, 1> distances = {distance};
    return Inflated(assets::ZlibStream(data, distances), data.size());
}

// A run of each length behind one byte: a single match of that length at distance one, from the
// literals' lengths up to the longest match, and a byte after that ends it.
TEST(ZlibStreamTest, InflatesAMatchOfEveryLength) {
    for (std::size_t length = 1; length <= 258; ++length) {
        Bytes data(1 + length, 'a');
        data.push_back('b');
        EXPECT_EQ(RoundTrip(data, 1), data) << "a match of " << length << " bytes";
    }
}

// Ten bytes repeated from the first and the last distance of each distance code back; from past
// the window, they stay literals.
TEST(ZlibStreamTest, InflatesAMatchAtEachEndOfEveryDistanceCode) {
    const std::array<std::size_t, 30> firsts = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::vector<std::size_t> distances = {32769};
    for (std::size_t i = 0; i < firsts.size(); ++i)
        distances.insert(distances.end(), {firsts[i], i + 1 < firsts.size() ? firsts[i + 1] - 1 : 32768});
    for (std::size_t distance : distances) {
        Bytes data = Scattered(distance);
        for (int i = 0; i < 10; ++i) data.push_back(data[data.size() - distance]);
        EXPECT_EQ(RoundTrip(data, distance), data) << "at distance " << distance;
    }
}

TEST(ZlibStreamTest, InflatesBytesWithNoRepeatsAndNothingAtAll) {
    for (const Bytes& data : {Scattered(100000), Bytes{}}) EXPECT_EQ(RoundTrip(data, 4), data);
}

// A match of 258 bytes costs 13 bits in the fixed codes.
TEST(ZlibStreamTest, TakesAboutTwoBytesForEachLongestMatchOfARun) {
    const Bytes run(1000000, 0);
    EXPECT_LT(assets::ZlibStream(run, std::array<std::size_t, 1>{4}).size(), 2 * run.size() / 258 + 16);
}

}  // namespace
