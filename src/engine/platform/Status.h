#pragma once

#include <string>
#include <utility>

namespace engine {

/// The outcome of an operation that can fail on outside input: ok, or an error text that names
/// what was wrong (a value, a path) and can be shown to the user as it is.
class [[nodiscard]] Status {
public:
    Status() = default;

    [[nodiscard]] static Status Ok() { return {}; }
    [[nodiscard]] static Status Fail(std::string error) { return Status(std::move(error)); }

    [[nodiscard]] bool IsOk() const noexcept { return m_Error.empty(); }
    explicit operator bool() const noexcept { return IsOk(); }
    /// Empty when ok.
    [[nodiscard]] const std::string& Error() const noexcept { return m_Error; }

private:
    explicit Status(std::string error) : m_Error(error.empty() ? "unknown error" : std::move(error)) {}

    std::string m_Error;
};

} // namespace engine
