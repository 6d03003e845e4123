#pragma once
// The program's texts are UTF-8, file names included. These turn such a
// name into a file-system path and back without passing through the
// system's narrow code page, which on Windows cannot hold every name
// ("C:\Users\Zoë Ünal\..." under a code page without those letters).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace quarn {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// std::fopen for a path: on Windows through the wide name, so that any
// name opens; elsewhere the path's own bytes. `mode` as for std::fopen.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

}  // namespace quarn
