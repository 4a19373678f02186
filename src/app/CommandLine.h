#pragma once

#include "app/LaunchOptions.h"

#include <span>
#include <string>
#include <variant>

namespace bulwark {

/// Parses and checks the command line once, where it enters the program.
class CommandLine {
public:
    /// The options, or an error text naming the option and the bad value.
    using Result = std::variant<LaunchOptions, std::string>;

    [[nodiscard]] static Result Parse(std::span<const char* const> arguments);
    /// The usage text printed by --help.
    [[nodiscard]] static std::string Usage();
};

} // namespace bulwark
