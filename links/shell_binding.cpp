/*
 * Creates the backend when the first hand-off needs it, then forwards hand-offs to it.
 */
#include "links/shell_binding.h"

#include <utility>

namespace links {

ShellBinding::ShellBinding(Factory factory, Notifier notifier)
    : factory_(std::move(factory)), notifier_(std::move(notifier)) {}

int32_t ShellBinding::execute(quintptr owner, const char* verb, const char* file, const char* parameters,
                              const char* directory, int32_t showCommand) {
    if (!shell_) {
        shell_ = factory_();
    }
    if (!shell_) {
        // The notifier may be left empty; factory_ may not, as calling an empty std::function
        // throws.
        if (notifier_) {
            notifier_(noOpenerMessage);
        }
        return errorNoAssociation;
    }
    return shell_->execute(owner, verb, file, parameters, directory, showCommand);
}

} // namespace links
