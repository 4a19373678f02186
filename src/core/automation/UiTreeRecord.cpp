#include "core/automation/UiTreeRecord.h"

#include "engine/resources/Json.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

namespace bulwark {

namespace {

engine::OrderedJson OptionalText(const std::optional<std::string>& text) {
    return text ? engine::OrderedJson(*text) : engine::OrderedJson(nullptr);
}

// Hundredths of a pixel are finer than any layout needs and keep the lines short.
double Rounded(float pixels) {
    return std::round(static_cast<double>(pixels) * 100.0) / 100.0;
}

} // namespace

std::string UiTreeRecord::ToJsonLine() const {
    engine::OrderedJson line;
    line["name"] = name;
    line["path"] = path;
    line["components"] = components;
    line["signature"] = OptionalText(signature);
    line["text"] = OptionalText(text);
    line["rect"] = {Rounded(rect[0]), Rounded(rect[1]), Rounded(rect[2]), Rounded(rect[3])};
    line["shown"] = shown;
    line["interactable"] = interactable;
    line["targets"] = targets;
    // Names and texts come from data; bytes that are not UTF-8 are replaced rather than failing.
    return line.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

engine::Status UiTreeRecord::WriteFile(const std::filesystem::path& file,
                                       std::span<const UiTreeRecord> records) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const UiTreeRecord& record : records) {
        out << record.ToJsonLine() << '\n';
    }
    out.flush();
    if (!out) {
        return engine::Status::Fail(fmt::format("{}: cannot write the UI tree", file.string()));
    }
    return engine::Status::Ok();
}

} // namespace bulwark
