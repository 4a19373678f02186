/*
 * Turns the command line into an exit code: 2 with a message on stderr for a parse error, 0 after
 * printing the usage, otherwise whatever the application's run returns.
 */
#include "app/Application.h"
#include "app/CommandLine.h"

#include <cstdio>
#include <span>
#include <string>
#include <variant>

int main(int argc, char** argv) {
    const auto parsed = bulwark::CommandLine::Parse(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "bulwark: %s\n", error->c_str());
        return 2;
    }
    const auto& options = std::get<bulwark::LaunchOptions>(parsed);
    if (options.showHelp) {
        std::fputs(bulwark::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    bulwark::Application application(options);
    return application.Run();
}
