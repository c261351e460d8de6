/*
 * Fetches the named files through the page, all at once, and writes those that arrive into the
 * program's file system while the program waits.
 */
#include "platform/web/page_files.h"

#include <emscripten.h>

#include <vector>

// clang-format off
// An asyncify import (CMakeLists.txt): the program waits in it.
EM_JS(void, web_fetch_files, (const char* const* names, int count, const char* folder), {
    const into = UTF8ToString(folder);
    const fetchOne = async (name) => {
        const bytes = await Module.fetchPageFile(name);
        if (bytes) FS.writeFile(into + "/" + name, bytes);
    };
    return Module.resumeAfter(() => {
        FS.mkdirTree(into);
        const all = [];
        for (let i = 0; i < count; ++i) all.push(fetchOne(UTF8ToString(HEAPU32[(names >> 2) + i])));
        return Promise.all(all);
    });
});
// clang-format on

namespace platform::web {

// JavaScript reads the names as an array of 32-bit pointers into the caller's strings, so those
// strings must outlive the wait.
void FetchPageFiles(const std::vector<std::string>& names, const std::string& folder) {
    std::vector<const char*> texts;
    for (const std::string& name : names) texts.push_back(name.c_str());
    web_fetch_files(texts.data(), static_cast<int>(texts.size()), folder.c_str());
}

}  // namespace platform::web
