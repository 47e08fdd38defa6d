// Writes a cursor theme named "default" whose every pointer is a 96-pixel opaque square, as a machine whose own
// default theme is large and unlike the one the tests pin: big_cursor_theme FOLDER (then XCURSOR_PATH=FOLDER).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr std::uint32_t side = 96, imageType = 0xfffd0002;

void put(std::ofstream& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.put(char(value >> shift & 0xFF));
}

// One Xcursor file with one image: the file header, its table of contents, the image chunk.
void writeCursor(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t headerSize = 16, tocSize = 12, chunkHeader = 36;
    out.write("Xcur", 4);
    for (std::uint32_t value : {headerSize, 0x10000u, 1u}) put(out, value);
    for (std::uint32_t value : {imageType, side, headerSize + tocSize}) put(out, value);
    for (std::uint32_t value : {chunkHeader, imageType, side, 1u, side, side, 0u, 0u, 0u}) put(out, value);
    for (std::uint32_t i = 0; i < side * side; ++i) put(out, 0xFFFF00FF);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: big_cursor_theme FOLDER\n");
        return 2;
    }
    std::filesystem::path theme = std::filesystem::path(argv[1]) / "default";
    std::filesystem::create_directories(theme / "cursors");
    std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=Big\n";
    // The names weston, its shell and X programs ask for.
    for (const char* name : {"left_ptr", "default", "arrow", "top_left_arrow", "xterm", "text", "hand1", "hand2", "pointer", "watch",
                             "grabbing", "dnd-move", "move", "fleur", "bottom_left_corner", "bottom_right_corner", "bottom_side",
                             "left_side", "right_side", "top_left_corner", "top_right_corner", "top_side", "X_cursor"})
        writeCursor(theme / "cursors" / name);
    return 0;
}
