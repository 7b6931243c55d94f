#pragma once

#include "swf_writer.h"

#include <string>
#include <utility>
#include <vector>

namespace swfwriter {

// Small movies that between them use every kind of tag, record and action the reader knows, for the
// reader's fuzzer to start from: file name and content.
std::vector<std::pair<std::string, Bytes>> seedMovies();

} // namespace swfwriter
