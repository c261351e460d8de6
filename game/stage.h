#pragma once

// The stage: Form1's client area, laid out in twips and drawn at 15 twips per pixel.

#include <cstdint>

namespace game {

inline constexpr float kStageWidthTwips = 8925.0f;
inline constexpr float kStageHeightTwips = 5940.0f;
inline constexpr std::int32_t kTwipsPerPixel = 15;
inline constexpr std::int32_t kStageWidth =
    static_cast<std::int32_t>(kStageWidthTwips) / kTwipsPerPixel;
inline constexpr std::int32_t kStageHeight =
    static_cast<std::int32_t>(kStageHeightTwips) / kTwipsPerPixel;

}  // namespace game
