/*
 * Draws a board as a paletted PNG picture. renderBoardPixels expands the board's tiles and status
 * map, asks cellAppearance for each cell's character and colour, and paints that character's font
 * glyph into a one-byte-per-pixel buffer of palette indices, enlarged by repeating each pixel
 * `scale` times both ways. encodeBoardPng builds a 16-entry palette from kCgaColours and passes
 * the buffer to libpng's simplified write API in two passes, first measuring and then writing.
 * runPngTool reads the world, picks the boards to draw, loads the font, then names and writes each
 * picture or streams it to `out`.
 */
#include "app/tools/board_png.h"

#include <png.h>

#include <filesystem>

#include "app/tools/tool_output.h"
#include "app/tools/world_input.h"
#include "world/elements.h"
#include "world/tiles.h"

const std::array<uint32_t, 16> kCgaColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Each cell covers kGlyphWidth*scale by kGlyphHeight*scale pixels. At scale 2 the picture is
// 960x800, and cell x=3, y=1 starts at pixel row 32, column 48.
std::vector<uint8_t> renderBoardPixels(const Board& board, const ConsoleFont& font, int scale) {
    TileGrid grid;
    expandTiles(board.tiles.data(), board.tiles.size(), &grid);
    StatusMap map;
    buildStatusMap(board, map);

    const std::size_t width = static_cast<std::size_t>(kPictureWidth) * scale;
    std::vector<uint8_t> pixels(width * kPictureHeight * scale);
    for (int y = 0; y < kBoardHeight; ++y) {
        for (int x = 0; x < kBoardWidth; ++x) {
            const CellLook look = cellAppearance(&board, grid, map, x, y);
            // The low nibble is the foreground (0 to 15) and bits 4 to 6 the background (0 to 7);
            // bit 7 is dropped. Colour 0x9E gives foreground 14 and background (0x9E >> 4) & 7 =
            // 1.
            const uint8_t foreground = static_cast<uint8_t>(look.colour & 0x0F);
            const uint8_t background = static_cast<uint8_t>((look.colour >> 4) & 0x07);  // no blink
            const auto& glyph = font.glyphs[look.character & 0xFF];
            // Character 0 is drawn as plain background, whatever bits the font's glyph 0 has.
            const bool blank = (look.character & 0xFF) == 0;
            for (int row = 0; row < kGlyphHeight; ++row) {
                const uint8_t bits = blank ? 0 : glyph[row];
                for (int dy = 0; dy < scale; ++dy) {
                    const std::size_t top = static_cast<std::size_t>((y * kGlyphHeight + row) * scale + dy);
                    // `out` starts at this scaled pixel row's first pixel inside the cell; the two
                    // inner loops then fill kGlyphWidth*scale consecutive bytes.
                    uint8_t* out = pixels.data() + top * width + static_cast<std::size_t>(x * kGlyphWidth * scale);
                    for (int column = 0; column < kGlyphWidth; ++column) {
                        // Bit 7 is the leftmost pixel: column 0 tests 0x80 and column 7 tests
                        // 0x01.
                        const uint8_t colour = (bits & (0x80 >> column)) ? foreground : background;
                        for (int dx = 0; dx < scale; ++dx) *out++ = colour;
                    }
                }
            }
        }
    }
    return pixels;
}

bool encodeBoardPng(const Board& board, const ConsoleFont& font, int scale, std::vector<uint8_t>& png,
                    std::string& reason) {
    const std::vector<uint8_t> pixels = renderBoardPixels(board, font, scale);
    // Sixteen triples of red, green and blue, in that order, as PNG_FORMAT_RGB_COLORMAP expects
    // the colour map.
    std::array<uint8_t, 16 * 3> palette{};
    for (int i = 0; i < 16; ++i) {
        palette[i * 3] = static_cast<uint8_t>(kCgaColours[i] >> 16);
        palette[i * 3 + 1] = static_cast<uint8_t>(kCgaColours[i] >> 8);
        palette[i * 3 + 2] = static_cast<uint8_t>(kCgaColours[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(kPictureWidth * scale);
    image.height = static_cast<png_uint_32>(kPictureHeight * scale);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    // The first call, given no buffer, only stores the needed size in `size`; the second writes
    // into `png` sized to that, and the resize after it trims to the bytes actually written. A row
    // stride of 0 means rows are packed `width` bytes apart, matching renderBoardPixels' buffer.
    bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, palette.data()) != 0;
    if (encoded) {
        png.resize(size);
        encoded = png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, palette.data()) != 0;
        png.resize(size);
    }
    // image.message is read before png_image_free releases the image.
    if (!encoded) reason = std::string("cannot make the picture: ") + image.message;
    png_image_free(&image);
    return encoded;
}

// For "worlds/castle.wld", folder "out" and index 3 this gives "out/castle-board3.png"; an empty
// folder gives just "castle-board3.png".
std::string pictureName(const std::string& worldPath, const std::string& folder, int index) {
    const std::string file =
        std::filesystem::path(worldPath).stem().string() + "-board" + std::to_string(index) + ".png";
    return folder.empty() ? file : (std::filesystem::path(folder) / file).string();
}

int runPngTool(const CommandLine& line, const std::string& fontPath, std::FILE* out, std::FILE* err) {
    WorldInput input;
    std::string reason;
    if (!readWorldInput(line.world, input, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }
    const std::string shownWorld = shownName(input.path);
    const int lastBoard = static_cast<int>(input.world->boards.size()) - 1;

    // The boards to draw: every board with --all, the one given as the board number, or else the
    // world's current board.
    std::vector<int> boards;
    if (line.allBoards) {
        for (int i = 0; i <= lastBoard; ++i) boards.push_back(i);
    } else if (line.board >= 0) {
        if (line.board > lastBoard) {
            std::fprintf(err, "morvane: board %d does not exist: %s has boards 0 to %d\n", line.board,
                         shownWorld.c_str(), lastBoard);
            return 2;
        }
        boards.push_back(line.board);
    } else {
        int current = input.world->header.currentBoard;
        if (current > lastBoard) {
            // As the editor does, a current board past the last one opens board 0.
            std::fprintf(err, "morvane: %s names board %d as current, which does not exist; drawing board 0\n",
                         shownWorld.c_str(), current);
            current = 0;
        }
        boards.push_back(current);
    }

    // The font is read only after the board choice has been checked, so a wrong board number is
    // reported on its own.
    ConsoleFont font;
    if (!loadConsoleFont(fontPath, font, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }

    // Pictures go beside the world by default; a bare world name gives an empty folder, which
    // pictureName treats as none.
    std::string folder = std::filesystem::path(input.path).parent_path().string();
    // An output path names a folder only when all boards are drawn; for a single board it names
    // the picture file itself.
    if (line.allBoards && !line.output.empty()) {
        folder = line.output;
        std::error_code error, ignored;
        std::filesystem::create_directories(folder, error);
        // The test is whether the path is a folder afterwards, so an existing folder passes; the
        // creation error only explains a failure.
        if (!std::filesystem::is_directory(folder, ignored)) {
            const std::string why = error ? error.message() : "it is not a folder";
            std::fprintf(err, "morvane: cannot use %s as the folder for the pictures: %s\n", shownName(folder).c_str(),
                         why.c_str());
            return 2;
        }
    }
    for (int index : boards) {
        std::vector<uint8_t> png;
        if (!encodeBoardPng(*input.world->boards[index], font, line.scale, png, reason)) {
            std::fprintf(err, "morvane: %s\n", reason.c_str());
            return 2;
        }
        // With "-" each PNG goes to `out` with no name printed; with all boards the pictures
        // follow one another on the stream.
        if (line.output == "-") {
            if (!writeStream(out, png)) return 2;  // said by the check of standard output
            continue;
        }
        const std::string path =
            !line.allBoards && !line.output.empty() ? line.output : pictureName(input.path, folder, index);
        if (!writeOutputFile(path, input.path, png, reason)) {
            std::fprintf(err, "morvane: %s\n", reason.c_str());
            return 2;
        }
        std::fprintf(out, "%s\n", shownName(path).c_str());
    }
    return 0;
}
