// Writes the intro movie, or the fuzzer's seed movies:
//   copertine_swfwriter assets/movie/intro.swf
//   copertine_swfwriter --seeds tests/fuzz/corpus/swf
#include "intro_movie.h"
#include "seeds.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::string& path, const swfwriter::Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // One test covers a failed open as well, because a stream that did not open stays failed
    // through the write.
    if (!out) {
        std::fprintf(stderr, "copertine_swfwriter: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), data.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--seeds") {
        for (const auto& [name, data] : swfwriter::seedMovies()) {
            // Stops at the first failure; seeds written before it stay on disk.
            if (!writeFile(std::string(argv[2]) + "/" + name, data)) {
                return 1;
            }
        }
        return 0;
    }
    // A lone --seeds without a directory ends up here because of its dash, instead of becoming the
    // output file's name. Exit code 2 means wrong usage, 1 a file that could not be written.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: copertine_swfwriter OUTPUT.swf\n       copertine_swfwriter --seeds DIRECTORY\n");
        return 2;
    }
    return writeFile(argv[1], swfwriter::introMovie()) ? 0 : 1;
}
