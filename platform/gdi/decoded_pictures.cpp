/*
 * Holds decoded images in one process-wide map keyed by the exact path text; peeking lends a
 * pointer into the map, while taking moves the image out and drops its entry.
 */
#include "platform/gdi/decoded_pictures.h"

#include <map>
#include <utility>

namespace platform {
namespace {

std::map<std::string, bmp::Image>& Kept() {
    static std::map<std::string, bmp::Image> kept;
    return kept;
}

}  // namespace

void KeepDecodedPicture(const std::string& path, bmp::Image image) {
    // A second picture for the same path replaces the first.
    Kept().insert_or_assign(path, std::move(image));
}

const bmp::Image* PeekDecodedPicture(const std::string& path) {
    const auto found = Kept().find(path);
    return found == Kept().end() ? nullptr : &found->second;
}

std::optional<bmp::Image> TakeDecodedPicture(const std::string& path) {
    const auto found = Kept().find(path);
    if (found == Kept().end()) return std::nullopt;
    std::optional<bmp::Image> image = std::move(found->second);
    Kept().erase(found);
    return image;
}

}  // namespace platform
