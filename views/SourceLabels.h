// How the views name a job's record files: on each row of a job of several,
// and on the index beside their sizes.
#pragma once

#include <string>
#include <vector>

namespace views {

// Each record file as its rows name it, UTF-8: its file name, with its
// folder's name before it when another file of the job has the same name.
// paths: full paths, in the job's order.
std::vector<std::string> SourceLabels(const std::vector<std::u16string>& paths);

// Of a path, its last n components with '/' between them
// ("door2/TIME0001.TXT" for n 2).
std::u16string LastComponents(const std::u16string& path, int n);

}  // namespace views
