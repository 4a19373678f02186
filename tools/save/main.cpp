// bulwark-save: inspect and make save files for support and testing.
//   bulwark-save dump FILE                 the save as JSON
//   bulwark-save check FILE                exit 0 if the game can load it, else the reason and 1
//   bulwark-save from-json FILE.json OUT   write a save file from its JSON form

#include "save/SaveCodec.h"
#include "save/SaveJson.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Dump, Check and FromJson return 0 or this value, whether a file cannot be opened, decoded or
// written. EXIT_USAGE comes only from Usage, so a script can tell a mistyped command from a bad
// file.
constexpr int EXIT_INVALID = 1;
constexpr int EXIT_USAGE = 2;

int Usage() {
    std::cerr << "usage: bulwark-save dump FILE\n"
                 "       bulwark-save check FILE\n"
                 "       bulwark-save from-json FILE.json OUT.dat\n";
    return EXIT_USAGE;
}

// Prints its own message when the open fails, so callers only pass the failure on. An empty file
// gives true and no bytes, which leaves the verdict to the decoder.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "bulwark-save: cannot open " << path << "\n";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Keeps "could not be read" apart from "read but not a valid save". When opened is false the
// result is only a default-constructed placeholder, so callers must test opened before they look
// at it.
bulwark::SaveDecodeResult Decode(const std::string& path, bool& opened) {
    std::vector<std::uint8_t> bytes;
    opened = ReadFile(path, bytes);
    return opened ? bulwark::SaveCodec::Decode(bytes) : bulwark::SaveDecodeResult{};
}

int Dump(const std::string& path) {
    bool opened = false;
    const bulwark::SaveDecodeResult decoded = Decode(path, opened);
    if (!opened) {
        return EXIT_INVALID;
    }
    // Reasons go to stderr and only the JSON goes to stdout, so the output can be piped or
    // redirected.
    if (!decoded.Ok()) {
        std::cerr << path << ": " << decoded.error << "\n";
        return EXIT_INVALID;
    }
    std::cout << bulwark::SaveJson::ToJson(*decoded.game).dump(2) << "\n";
    return 0;
}

int Check(const std::string& path) {
    bool opened = false;
    const bulwark::SaveDecodeResult decoded = Decode(path, opened);
    if (!opened) {
        return EXIT_INVALID;
    }
    if (!decoded.Ok()) {
        // Here the reason is the answer that was asked for, so it goes to stdout like the "valid"
        // line.
        std::cout << path << ": invalid: " << decoded.error << "\n";
        return EXIT_INVALID;
    }
    std::cout << path << ": valid\n";
    return 0;
}

int FromJson(const std::string& jsonPath, const std::string& outPath) {
    std::ifstream in(jsonPath);
    if (!in) {
        std::cerr << "bulwark-save: cannot open " << jsonPath << "\n";
        return EXIT_INVALID;
    }
    bulwark::SaveGame game;
    try {
        // Malformed JSON makes parse throw, and the catch below turns that into a message and exit
        // status.
        game = bulwark::SaveJson::FromJson(nlohmann::json::parse(in));
    } catch (const std::exception& error) {
        std::cerr << jsonPath << ": " << error.what() << "\n";
        return EXIT_INVALID;
    }
    // An empty string means no problem was found. This must come before the output is opened:
    // trunc empties an existing file, so rejected JSON leaves the old OUT untouched.
    if (const std::string problem = bulwark::SaveCodec::Validate(game); !problem.empty()) {
        std::cerr << jsonPath << ": " << problem << "\n";
        return EXIT_INVALID;
    }
    const std::vector<std::uint8_t> bytes = bulwark::SaveCodec::Encode(game);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also sees errors that show up only
    // then, besides a failed open or write.
    out.close();
    if (!out) {
        std::cerr << "bulwark-save: cannot write " << outPath << "\n";
        return EXIT_INVALID;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drops the program name. Each command below needs its exact argument count, so a surplus
    // argument ends in the usage text.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump") {
        return Dump(args[1]);
    }
    if (args.size() == 2 && args[0] == "check") {
        return Check(args[1]);
    }
    if (args.size() == 3 && args[0] == "from-json") {
        return FromJson(args[1], args[2]);
    }
    return Usage();
}
