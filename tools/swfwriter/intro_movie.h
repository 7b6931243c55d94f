#pragma once

#include "swf_writer.h"

namespace swfwriter {

// Facts of the intro movie that players and tests rely on.
namespace intro {
constexpr int stageWidth = 800;
constexpr int stageHeight = 600;
constexpr int framesPerSecond = 12;
constexpr int frameCount = 448;
constexpr int loopFrame = 142; // labelled "loop"
constexpr int jumpFrame = 143; // goes back to "loop" and plays on
constexpr const char* loopLabel = "loop";
} // namespace intro

// The gallery's animated opening: the five act colours fall in as bands and settle into a bar, the group's
// name drops in letter by letter, a sleeve slides in and its record slides out, covers fly in and the word
// COPERTINE appears. From frame 142 on the main timeline rests while a spinning record and two colour
// equalisers (sprites) keep moving.
Bytes introMovie();

} // namespace swfwriter
