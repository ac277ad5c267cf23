/*
 * Silences the log, views raw input bytes as text and reads asset files.
 */
#include "fuzz/FuzzSupport.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace FuzzSupport {

void Quiet() {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
}

// Borrows the bytes, so data must outlive the view.
std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Empty when the file cannot be opened.
std::string ShippedAsset(const char* name) {
    std::ifstream in(std::string(MELDHEAP_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace FuzzSupport
