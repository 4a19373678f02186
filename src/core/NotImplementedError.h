#pragma once

#include <stdexcept>
#include <string>

namespace bulwark {

/// Raised by an operation a class does not support (a manager's GetData or UpdateData).
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& operation)
        : std::logic_error(operation + " is not implemented") {}
};

} // namespace bulwark
