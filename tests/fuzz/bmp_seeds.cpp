// Writes the decoder tests' bitmap files, good and malformed, into a folder as fuzzing seeds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/bmp/bmp_cases.h"

namespace {

// Binary mode keeps the bytes as they are; a text stream may translate line ends on some platforms
// and so alter the bitmap.
void WriteSeed(const std::filesystem::path& dir, const std::string& name,
               const bmp_test::Bytes& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Comes before the writes because opening a file does not create its folder; a folder that
    // already exists is fine.
    std::filesystem::create_directories(dir);
    int index = 0;
    for (const auto& c : bmp_test::DecodeCases())
        WriteSeed(dir, "good_" + std::to_string(index++) + ".bmp", c.file);
    // The index runs on from the first loop: after good_0 to good_2 comes bad_3.
    for (const auto& c : bmp_test::MalformedCases())
        WriteSeed(dir, "bad_" + std::to_string(index++) + ".bmp", c.file);
    return 0;
}
