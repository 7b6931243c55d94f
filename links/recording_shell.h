#pragma once

#include "links/shell.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace links {

// One hand-off as the shell received it; a null text argument is std::nullopt.
struct ShellCall {
    quintptr owner = 0;
    std::optional<QByteArray> verb;
    std::optional<QByteArray> file;
    std::optional<QByteArray> parameters;
    std::optional<QByteArray> directory;
    int32_t showCommand = 0;

    friend bool operator==(const ShellCall&, const ShellCall&) = default;
};

// A shell for tests: records every hand-off and answers with a chosen result.
class RecordingShell : public Shell {
public:
    explicit RecordingShell(int32_t result = resultStarted) : result_(result) {}

    int32_t execute(quintptr owner, const char* verb, const char* file, const char* parameters,
                    const char* directory, int32_t showCommand) override;

    const std::vector<ShellCall>& calls() const { return calls_; }

private:
    int32_t result_;
    std::vector<ShellCall> calls_;
};

} // namespace links
