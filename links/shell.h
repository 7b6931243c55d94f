#pragma once

#include <QtGlobal>

#include <cstdint>

namespace links {

// Show command for a hand-off: show the opened program's window normally.
inline constexpr int32_t showNormal = 1;

// Results of a hand-off. As with the desktop shells this interface mirrors, a value greater
// than 32 means the address was handed on; smaller values are failures.
inline constexpr int32_t resultStarted = 33;
inline constexpr int32_t errorFileNotFound = 2;
inline constexpr int32_t errorNoAssociation = 31;

// The desktop shell: opens an address with the user's default program for that kind of
// address. Text arguments are zero-terminated 8-bit texts in the system's encoding; a null
// verb means the default verb, a null parameters or directory means none.
class Shell {
public:
    virtual ~Shell() = default;

    virtual int32_t execute(quintptr owner, const char* verb, const char* file, const char* parameters,
                            const char* directory, int32_t showCommand) = 0;
};

} // namespace links
