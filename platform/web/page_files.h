#pragma once

#include <string>
#include <vector>

namespace platform::web {

// Copies the files `names` from the page's folder on its server into `folder` of the program's
// own file system, and returns when all have arrived. The page fetches them
// (Module.fetchPageFile(name) resolves to the file's bytes, or null when the server does not
// give it), so that it can count their bytes and keep them for the next game. A file the server
// does not give is left out, so that the program's own checks report it as they would a missing
// file.
void FetchPageFiles(const std::vector<std::string>& names, const std::string& folder);

}  // namespace platform::web
