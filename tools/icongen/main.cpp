// Paints the game's icons and interface pictures from vector shapes and writes them as PNG files
// with their manifest, or a contact sheet of all of them for a look.
//
//   bulwark-icongen --out DIR             DIR/<name>.png for every picture and DIR/Sprites.json
//   bulwark-icongen --contact-sheet FILE  every picture on a dark and on a light background
//
// The committed pictures under assets/Resources/UI/Sprites/ are this tool's output; a test
// checks that they are byte for byte what it makes.

#include "Canvas.h"
#include "IconCatalogue.h"

#include "engine/render/ImageFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using icongen::Canvas;
using icongen::IconCatalogue;
using icongen::IconDrawing;

constexpr std::string_view MANIFEST_NAME = "Sprites.json";

Canvas Paint(const IconDrawing& icon) {
    Canvas canvas(icon.Width, icon.Height);
    icon.Paint(canvas);
    return canvas;
}

std::string Manifest() {
    std::string text = "{\n  \"sprites\": [\n";
    const auto& all = IconCatalogue::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const IconDrawing& icon = all[i];
        text += fmt::format("    {{\"name\": \"{}\", \"file\": \"{}.png\", \"size\": [{}, {}], \"border\": [{}, {}, {}, {}]}}{}\n",
                            icon.Name, icon.Name, icon.Width, icon.Height, icon.Border[0], icon.Border[1], icon.Border[2],
                            icon.Border[3], i + 1 < all.size() ? "," : "");
    }
    text += "  ]\n}\n";
    return text;
}

int WriteAll(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "icongen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    for (const IconDrawing& icon : IconCatalogue::All()) {
        if (const engine::Status written = engine::ImageFile::WritePng(folder / (icon.Name + ".png"), Paint(icon).ToImage());
            !written) {
            std::fprintf(stderr, "icongen: %s\n", written.Error().c_str());
            return 1;
        }
    }
    const std::filesystem::path manifest = folder / MANIFEST_NAME;
    std::ofstream file(manifest, std::ios::binary);
    file << Manifest();
    if (!file.flush()) {
        std::fprintf(stderr, "icongen: cannot write %s\n", manifest.string().c_str());
        return 1;
    }
    std::printf("icongen: %zu pictures and %s written to %s\n", IconCatalogue::All().size(), MANIFEST_NAME.data(),
                folder.string().c_str());
    return 0;
}

struct SheetItem {
    Canvas Picture;
    bool Tintable;
    int X = 0;
    int Y = 0;
};

// Places the items in rows from the top left; returns the height they take.
int LayOut(std::vector<SheetItem>& items, int width, int gap) {
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    for (SheetItem& item : items) {
        if (x + item.Picture.Width() + gap > width) {
            y += rowHeight + gap;
            x = gap;
            rowHeight = 0;
        }
        item.X = x;
        item.Y = y;
        x += item.Picture.Width() + gap;
        rowHeight = std::max(rowHeight, item.Picture.Height());
    }
    return y + rowHeight + gap;
}

// Every picture at its size and at half of it, on two backgrounds: tintable ones white on the
// dark half and in a dark ink on the light half, as the interface shows them.
int WriteContactSheet(const std::filesystem::path& file) {
    constexpr int SHEET_WIDTH = 1400;
    constexpr int GAP = 20;
    constexpr engine::Vec4 DARK{0.085f, 0.10f, 0.115f, 1.0f};
    constexpr engine::Vec4 LIGHT{0.90f, 0.90f, 0.87f, 1.0f};
    constexpr engine::Vec4 INK{0.14f, 0.15f, 0.16f, 1.0f};

    std::vector<SheetItem> items;
    for (const IconDrawing& icon : IconCatalogue::All()) {
        items.push_back({Paint(icon), icon.Tintable});
    }
    for (const IconDrawing& icon : IconCatalogue::All()) {
        items.push_back({Paint(icon).Halved(), icon.Tintable});
    }
    const int halfHeight = LayOut(items, SHEET_WIDTH, GAP);

    Canvas sheet(SHEET_WIDTH, 2 * halfHeight);
    sheet.Fill(icongen::Shape::RoundedBox({0, 0}, {SHEET_WIDTH, static_cast<float>(halfHeight)}), DARK);
    sheet.Fill(icongen::Shape::RoundedBox({0, static_cast<float>(halfHeight)}, {SHEET_WIDTH, 2.0f * halfHeight}), LIGHT);
    for (int half = 0; half < 2; ++half) {
        for (const SheetItem& item : items) {
            const engine::Vec4 tint = half == 1 && item.Tintable ? INK : engine::Vec4(1.0f);
            sheet.Draw(item.Picture, {static_cast<float>(item.X), static_cast<float>(item.Y + half * halfHeight)}, tint);
        }
    }
    if (const engine::Status written = engine::ImageFile::WritePng(file, sheet.ToImage()); !written) {
        std::fprintf(stderr, "icongen: %s\n", written.Error().c_str());
        return 1;
    }
    std::printf("icongen: contact sheet written to %s\n", file.string().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--out") {
        return WriteAll(argv[2]);
    }
    if (argc == 3 && std::string_view(argv[1]) == "--contact-sheet") {
        return WriteContactSheet(argv[2]);
    }
    std::fprintf(stderr, "usage: bulwark-icongen --out DIR | --contact-sheet FILE\n");
    return 2;
}
