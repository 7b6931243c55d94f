// Feeds arbitrary bytes to the movie reader and plays what it accepts for a few frames, jumping about, so
// that the timeline, display-list and action code see the files the reader lets through.
#include "player.h"
#include "swf_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    movie::ReadError error;
    const auto movie = movie::readMovie(std::span(data, size), &error);
    if (!movie) {
        static_cast<void>(error.message());
        return 0;
    }
    movie::Player player(movie);
    std::size_t opened = 0;
    player.setOpenUrlHandler([&opened](const std::string& url) { opened += url.size(); });
    player.start();
    for (int i = 0; i < 8; ++i) {
        player.tick();
    }
    player.gotoFrame(1, true);
    player.nextFrame();
    player.previousFrame();
    player.gotoFrame(player.frameCount(), false);
    player.tick();
    static_cast<void>(player.displayList());
    static_cast<void>(player.signature());
    return 0;
}
