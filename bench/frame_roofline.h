#pragma once

// The machine's copy bandwidth for a frame's traffic: per frame, one contiguous memcpy whose
// reads and writes together are exactly the bytes that frame's transfers read and write.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frame_bench {

class Roofline {
public:
    // `bytesPerFrame` as BytesPerFrame counts them.
    explicit Roofline(std::vector<std::int64_t> bytesPerFrame);

    // Every frame's copy, in order.
    void Play();
    // Whether the copies have left the destination equal to the source.
    bool Copied() const;

private:
    std::vector<std::int64_t> bytesPerFrame_;
    std::vector<std::byte> from_;
    std::vector<std::byte> to_;
};

}  // namespace frame_bench
