#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/Texture.h"

namespace eng {

// Text and pictures shipped with the game, by name, from the assets folder: "TileGroups" is
// assets/TileGroups.json (or .txt), "My/lang" is assets/My/lang.txt, a picture is a .png. A name is a
// relative path with '/' between folders; one that could point outside the assets folder (absolute,
// "..", a backslash, a NUL, a link leading out) is refused with an error line.
class Resources {
public:
    // An explicit assets folder (tests, a flag). An empty path goes back to the automatic choice:
    // $MELDHEAP_ASSETS, else the installed share/meldheap beside the executable's bin folder, else an
    // "assets" folder beside the executable or up to three levels above it, else the source tree's
    // assets folder. The folder chosen is logged once.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // Whole file as text (a UTF-8 byte-order mark is dropped). Empty, with an error line, when missing.
    static std::optional<std::string> LoadText(std::string_view name);
    // RGBA8, rows from the top; the texture is named after the resource. Null, with an error line, when
    // missing or not a readable picture.
    static TexturePtr LoadPicture(std::string_view name);
    // Whether LoadText or LoadPicture would find a file for the name. Logs only for a refused name.
    static bool Exists(std::string_view name);
};

}  // namespace eng
