/*
 * Picks one backend from a table fixed at compile time and has it create itself. The table's order
 * is the preference when no name is given, and a create that fails is not followed by a try of the
 * next entry.
 */
#include "platform/backends/backend_list.h"

#include "platform/headless/headless_backend.h"
#include "platform/window/backend_entry.h"
#if defined(SPRITE_BACKEND_SDL)
#include "platform/sdl/create_backend.h"
#endif
#if defined(SPRITE_BACKEND_WIN32)
#include "platform/win32/create_backend.h"
#endif

namespace platform::backends {

namespace {

using window::BackendEntry;

// Every backend this build has, in the order they are tried.
constexpr const BackendEntry* kBackends[] = {
#if defined(SPRITE_BACKEND_WIN32)
    &win32::kWin32Backend,
#endif
#if defined(SPRITE_BACKEND_SDL)
    &sdl::kSdlBackend,
#endif
    &headless::kHeadlessBackend,
};

// A name must match exactly, and showsWindowHere() is then not asked.
const BackendEntry* Find(std::optional<std::string_view> name) {
    for (const BackendEntry* entry : kBackends)
        if (name ? entry->name == *name : entry->showsWindowHere()) return entry;
    return nullptr;
}

}  // namespace

std::unique_ptr<Backend> CreateBackend(std::optional<std::string_view> name,
                                       const window::WindowSettings& settings, std::string& whyNot) {
    // A found entry's create gets `whyNot` to fill; the messages below cover only a search that
    // found nothing.
    if (const BackendEntry* entry = Find(name)) return entry->create(settings, whyNot);
    whyNot = name ? "no backend is named " + std::string(*name)
                  : "this build has no backend for this system's windows";
    return nullptr;
}

}  // namespace platform::backends
