// make-glyph-sheets <EmojiSources.txt> <output.rsrc> <png folder>: draws the carriers' glyph
// sheets and the fallback pictogram, and writes them as 'PICT' resources 20000 to 20004 of a
// resource file, with each picture's image as a PNG file beside it for review.
//
// A sheet has a cell for each code of its set's list, in list order, in the framework's
// layout. A code that Unicode's EmojiSources.txt maps to an emoji is drawn as that emoji;
// any other as a framed mark of its hex code. The J-Phone set's codes are looked up as the
// SoftBank codes of the same pictograms (SoftBankPages.h).
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/PictureData.h"
#include "QV_Lib/SpecialChars/QV_SpecCodeLists.h"
#include "Tools/make-glyph-sheets/CellPainter.h"
#include "Tools/make-glyph-sheets/EmojiSources.h"

namespace {

using glyphsheets::CellPainter;
using glyphsheets::EmojiSources;

// In set-number order.
constexpr const char* kSheetNames[kSpecCharSetCount]{"docomo", "au", "SoftBank", "WILLCOM"};

struct Picture {
    std::int16_t id;
    std::string name;
    cairo_surface_t* image;
};

cairo_surface_t* whiteImage(int width, int height) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(image);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_destroy(context);
    return image;
}

cairo_surface_t* drawSheet(int setNumber, const QV_SpecCharSetRecord& set,
                           const EmojiSources& emoji, CellPainter& painter) {
    const int rows = (set.count + kSpecCharSheetColumns - 1) / kSpecCharSheetColumns;
    cairo_surface_t* sheet =
        whiteImage(kSpecCharSheetColumns * kSpecCharCellPitch, rows * kSpecCharCellPitch);
    cairo_t* context = cairo_create(sheet);
    int emojiCells = 0;
    for (int i = 0; i < set.count; ++i) {
        const std::uint16_t code = set.codes[i].code;
        const int left = kSpecCharCellPitch * (i % kSpecCharSheetColumns) + 1;
        const int top = kSpecCharCellPitch * (i / kSpecCharSheetColumns) + 1;
        const std::string text = emoji.emojiForSet(setNumber, i, code);
        if (!text.empty() && painter.paintEmoji(context, text, left, top, kSpecCharCellSide)) {
            ++emojiCells;
        } else {
            painter.paintCodeMark(context, code, left, top, kSpecCharCellSide);
        }
    }
    cairo_destroy(context);
    std::printf("%-8s %3d cells: %3d emoji, %3d code marks\n", kSheetNames[setNumber], set.count,
                emojiCells, set.count - emojiCells);
    return sheet;
}

// A plain framed box on a clear ground, drawn over whatever the text stands on.
cairo_surface_t* drawFallback() {
    cairo_surface_t* box =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSpecCharCellSide, kSpecCharCellSide);
    cairo_t* context = cairo_create(box);
    cairo_set_line_width(context, 1);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_rectangle(context, 1.5, 1.5, kSpecCharCellSide - 3, kSpecCharCellSide - 3);
    cairo_stroke(context);
    cairo_destroy(context);
    return box;
}

bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// The picture's frame is its image's size, so the framework's offscreen is the image's size.
bool addPicture(qvplat::ResourceFileWriter& file, const Picture& picture,
                const std::filesystem::path& folder) {
    const std::vector<UInt8> png = qvplat::encodePNG(picture.image);
    const Rect frame{.top = 0,
                     .left = 0,
                     .bottom = static_cast<short>(cairo_image_surface_get_height(picture.image)),
                     .right = static_cast<short>(cairo_image_surface_get_width(picture.image))};
    const std::vector<UInt8> bytes = qvplat::encodePicture(frame, png);
    const auto pngName = std::to_string(picture.id) + "-" + picture.name + ".png";
    return !png.empty() && writeBytes(folder / pngName, png) &&
           file.add('PICT', picture.id, picture.name, 0, bytes) ==
               qvplat::ResourceFileWriter::Added::Yes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: make-glyph-sheets <EmojiSources.txt> <output.rsrc> <png folder>\n");
        return 2;
    }
    const auto emoji = EmojiSources::read(argv[1]);
    if (!emoji) {
        std::fprintf(stderr, "make-glyph-sheets: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Picture> pictures;
    CellPainter painter;
    for (int set = 0; set < kSpecCharSetCount; ++set) {
        const QV_SpecCharSetRecord& record = QV_SpecCharSets()[static_cast<std::size_t>(set)];
        pictures.push_back({.id = static_cast<std::int16_t>(record.pictureID),
                            .name = kSheetNames[set],
                            .image = drawSheet(set, record, *emoji, painter)});
    }
    pictures.push_back(
        {.id = kSpecCharFallbackPictureID, .name = "fallback", .image = drawFallback()});

    const std::filesystem::path folder = argv[3];
    std::filesystem::create_directories(folder);
    qvplat::ResourceFileWriter file;
    bool written = true;
    for (const Picture& picture : pictures) {
        written = written && addPicture(file, picture, folder);
        cairo_surface_destroy(picture.image);
    }
    if (!written || !writeBytes(argv[2], file.bytes())) {
        std::fprintf(stderr, "make-glyph-sheets: cannot write the pictures\n");
        return 1;
    }
    return 0;
}
