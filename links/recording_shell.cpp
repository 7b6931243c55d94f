/*
 * Keeps a copy of each hand-off in call order and answers all of them with the result given at
 * construction.
 */
#include "links/recording_shell.h"

namespace links {

namespace {

// Copies the text, since the caller's buffer may be gone after the call; null stays distinct from
// an empty text.
std::optional<QByteArray> copyText(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return QByteArray(text);
}

} // namespace

int32_t RecordingShell::execute(quintptr owner, const char* verb, const char* file, const char* parameters,
                                const char* directory, int32_t showCommand) {
    calls_.push_back(
        {owner, copyText(verb), copyText(file), copyText(parameters), copyText(directory), showCommand});
    return result_;
}

} // namespace links
