/*
 * Turns a resource name into a file under the assets folder and loads it as text or as an RGBA
 * texture. Both loaders go through Locate, which vets the name, tries the extensions in order and
 * checks where the real path lies, and then through ReadFile, which limits the size. The root is
 * worked out on first need and kept in one shared state until SetRoot clears it. A refused,
 * missing or unreadable resource is logged and comes back as an empty optional or a null texture.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <vector>

#include "engine/core/Log.h"

// Static linkage keeps this decoder private to the engine, whatever else in the program uses stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Order is priority: when both files exist, the .json one is loaded and the .txt one is ignored.
constexpr std::array<std::string_view, 2> kTextExtensions = {".json", ".txt"};
constexpr std::array<std::string_view, 1> kPictureExtensions = {".png"};
constexpr std::array<std::string_view, 3> kAnyExtensions = {".json", ".txt", ".png"};
// 64 MiB, which also keeps the byte count within the int length that the picture decoder takes.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Limits the decoded size: 8192 x 8192 pixels at 4 bytes each is 256 MiB.
constexpr int kMaxPictureSide = 8192;

struct RootState {
    fs::path explicitRoot;
    std::optional<fs::path> resolved;
};

RootState& State() {
    static RootState state;
    return state;
}

// The name as it can be printed in a log line.
std::string Printable(std::string_view name) {
    std::string out;
    // Control characters are replaced so that a name holding a newline cannot split the log line.
    // The unsigned cast keeps UTF-8 bytes, negative where char is signed, from being replaced as
    // well.
    for (const char c : name) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return "'" + out + "'";
}

// Empty when the name is a plain relative path; otherwise why it is refused.
std::string WhyRefused(std::string_view name) {
    if (name.empty()) return "an empty name";
    if (name.find('\0') != std::string_view::npos) return "a NUL character";
    if (name.find('\\') != std::string_view::npos) return "a backslash";
    if (name.front() == '/') return "an absolute path";
    size_t start = 0;
    // The <= gives a trailing slash one more pass: for "My/" start becomes 3, equal to the size,
    // and the empty last part is refused.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "an empty path segment";
        if (part == "." || part == "..") return "a '" + std::string(part) + "' segment";
        start = end + 1;
    }
    return {};
}

// Compares whole path components, so /a/assets2 does not count as being under /a/assets, as it
// would with a plain string prefix.
bool IsUnder(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Uses the Linux link to the running program; an error gives an empty path, which makes
// ResolveRoot skip the folders around the executable.
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Tries the candidates in falling priority. An explicit root and the final fallback are returned
// without checking that they exist, so a wrong folder there shows up later as resources that are
// not found.
fs::path ResolveRoot() {
    const RootState& s = State();
    if (!s.explicitRoot.empty()) return s.explicitRoot;
    std::error_code ec;
    if (const char* env = std::getenv("MELDHEAP_ASSETS"); env != nullptr && *env != '\0') {
        if (fs::is_directory(env, ec)) return env;
        Log::Error(std::string("MELDHEAP_ASSETS=") + env + " is not a folder; looking for assets elsewhere");
    }
    fs::path dir = ExecutableDir();
#ifdef MELDHEAP_INSTALLED_ASSETS
    // An installed game keeps its assets under its prefix (bin/meldheap, share/meldheap).
    if (const fs::path installed = (dir / MELDHEAP_INSTALLED_ASSETS).lexically_normal();
        !dir.empty() && fs::is_directory(installed, ec))
        return installed;
#endif
    // Level 0 is the executable's own folder and level 3 is three above it. The parent of the
    // filesystem root is itself, hence the break there.
    for (int level = 0; level < 4 && !dir.empty(); ++level, dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
#ifdef MELDHEAP_SOURCE_DIR
    return fs::path(MELDHEAP_SOURCE_DIR) / "assets";
#else
    return fs::current_path(ec) / "assets";
#endif
}

enum class Report { Missing, Silent };

// The file for `name` under the root with the first extension that exists; empty (with an error line)
// for a refused name or a file leading outside the root.
std::optional<fs::path> Locate(std::string_view name, std::span<const std::string_view> extensions,
                               Report report) {
    if (const std::string why = WhyRefused(name); !why.empty()) {
        Log::Error("resource name " + Printable(name) + " refused: " + why);
        return std::nullopt;
    }
    const fs::path root = Resources::Root();
    std::error_code ec;
    // The root's own links are resolved too; otherwise an assets folder reached through a link
    // would not match the resolved path of a file inside it.
    const fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    std::string tried;
    for (const std::string_view ext : extensions) {
        const fs::path candidate = root / (std::string(name) + std::string(ext));
        tried += tried.empty() ? std::string(ext) : ", " + std::string(ext);
        // This follows links, so a link to a file elsewhere passes here and is caught by the
        // IsUnder test below.
        if (!fs::is_regular_file(candidate, ec)) continue;
        const fs::path real = fs::canonical(candidate, ec);
        // A file leading outside ends the search at once; later extensions are not tried.
        if (ec || !IsUnder(real, canonicalRoot)) {
            Log::Error("resource " + Printable(name) + " refused: " + candidate.string() +
                       " leads outside the assets folder " + root.string());
            return std::nullopt;
        }
        return real;
    }
    if (report == Report::Missing) {
        Log::Error("resource " + Printable(name) + " not found in " + root.string() + " (tried " + tried +
                   ")");
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Error("resource file " + path.string() +
                   (ec ? " cannot be read: " + ec.message() : " is too large"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string data(static_cast<size_t>(size), '\0');
    // A file that could not be opened, or that shrank after its size was taken, fails here, while
    // an empty file reads zero bytes and succeeds.
    if (!in.read(data.data(), static_cast<std::streamsize>(size))) {
        Log::Error("resource file " + path.string() + " cannot be read");
        return std::nullopt;
    }
    return data;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    State().explicitRoot = root;
    // Dropping the cached folder makes the next Root call choose again and log the result.
    State().resolved.reset();
}

fs::path Resources::Root() {
    RootState& s = State();
    if (!s.resolved) {
        s.resolved = ResolveRoot();
        Log::Info("assets: " + s.resolved->string());
    }
    return *s.resolved;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto path = Locate(name, kTextExtensions, Report::Missing);
    if (!path) return std::nullopt;
    auto text = ReadFile(*path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

TexturePtr Resources::LoadPicture(std::string_view name) {
    const auto path = Locate(name, kPictureExtensions, Report::Missing);
    if (!path) return nullptr;
    const auto data = ReadFile(*path);
    if (!data) return nullptr;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data->data());
    const int length = static_cast<int>(data->size());
    int w = 0, h = 0, channels = 0;
    // Only the header is read at this point, so oversized pictures are refused before the decoder
    // allocates memory for their pixels.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        Log::Error("picture " + path->string() + " cannot be decoded: " + stbi_failure_reason());
        return nullptr;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        Log::Error("picture " + path->string() + " is too large (" + std::to_string(w) + " x " +
                   std::to_string(h) + ")");
        return nullptr;
    }
    // The final 4 asks for RGBA output whatever the file holds; channels still receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Log::Error("picture " + path->string() + " cannot be decoded: " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::string(name), w, h);
    // The texture keeps its own copy, so the decoder's buffer is freed right after. The copy needs
    // w * h * 4 bytes in the texture's pixel storage.
    std::memcpy(texture->Pixels().data(), pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return texture;
}

bool Resources::Exists(std::string_view name) {
    return Locate(name, kAnyExtensions, Report::Silent).has_value();
}

}  // namespace eng
