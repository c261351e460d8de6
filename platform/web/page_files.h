#pragma once

#include <string>
#include <vector>

namespace platform::web {

// Copies the files `names` from the page's folder on its server into `folder` of the program's
// own file system, and returns when all have arrived. A file the server does not give is left
// out, so that the program's own checks report it as they would a missing file.
void FetchPageFiles(const std::vector<std::string>& names, const std::string& folder);

}  // namespace platform::web
