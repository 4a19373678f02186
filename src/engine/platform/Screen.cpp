/*
 * Holds one file-local size and cursor flag that the static calls read or write. A size given as
 * text is split and parsed first and then passed to the numeric SetSize, so both forms obey the
 * same limits. Both sides are checked before either is stored, so a refused size changes nothing.
 */
#include "engine/platform/Screen.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace {

struct ScreenState {
    int Width = Screen::DEFAULT_WIDTH;
    int Height = Screen::DEFAULT_HEIGHT;
    bool CursorLocked = false;
};

ScreenState g_State;

// from_chars would accept a leading minus, so the first character must be a digit; the end check
// refuses leftovers such as `720p`, or `720x2` from `1280x720x2`.
bool ParseSide(std::string_view text, int& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int Screen::Width() noexcept { return g_State.Width; }

int Screen::Height() noexcept { return g_State.Height; }

// Height is never 0 here: it starts at 720 and SetSize refuses sides below 1.
float Screen::Aspect() noexcept { return static_cast<float>(g_State.Width) / static_cast<float>(g_State.Height); }

Status Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        return Status::Fail(fmt::format("bad screen size {}x{}: each side must be 1 to {} pixels", width, height, MAX_SIDE));
    }
    g_State.Width = width;
    g_State.Height = height;
    return Status::Ok();
}

Status Screen::SetSize(std::string_view text) {
    const size_t separator = text.find('x');
    int width = 0;
    int height = 0;
    if (separator == std::string_view::npos || !ParseSide(text.substr(0, separator), width) ||
        !ParseSide(text.substr(separator + 1), height)) {
        return Status::Fail(fmt::format("bad screen size \"{}\": expected WIDTHxHEIGHT such as 1280x720", text));
    }
    return SetSize(width, height);
}

bool Screen::CursorLocked() noexcept { return g_State.CursorLocked; }

void Screen::SetCursorLocked(bool locked) noexcept { g_State.CursorLocked = locked; }

void Screen::Reset() noexcept { g_State = ScreenState{}; }

} // namespace engine
