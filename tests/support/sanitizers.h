#pragma once

// SPRITE_ADDRESS_SANITIZER is defined when AddressSanitizer is built in: g++ says so with a macro,
// clang only through a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define SPRITE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPRITE_ADDRESS_SANITIZER 1
#endif
#endif
