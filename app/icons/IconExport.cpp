#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/scene/UiArt.h"

// Static so the writer stays private to this tool.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;

namespace {

bool WriteIcon(const fs::path& dir, const std::string& name, int size) {
    const std::string edge = std::to_string(size);
    const fs::path folder = dir / (edge + "x" + edge) / "apps";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / (name + ".png");
    const eng::TexturePtr icon = UiArt::AppIcon(size);
    if (ec || !stbi_write_png(file.c_str(), size, size, 4, icon->Pixels().data(), size * 4)) {
        std::fprintf(stderr, "icons: cannot write %s%s%s\n", file.c_str(), ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return false;
    }
    return true;
}

}  // namespace

// Writes the application icon into a hicolor theme tree, DIR/NxN/apps/NAME.png for each size, so the
// installed icon is painted by the same code as the emblem in the game.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 8 || size > 4096) {
            std::fprintf(stderr, "icons: size '%s' is not a whole number from 8 to 4096\n", argv[i]);
            return 2;
        }
        if (!WriteIcon(argv[1], argv[2], static_cast<int>(size))) return 1;
    }
    return 0;
}
