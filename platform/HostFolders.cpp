#include "platform/HostFolders.h"

#include <filesystem>
#include <system_error>

#include "platform/Utf8Path.h"

#if defined(_WIN32)
#include <fstream>
#include <random>
#else
#include <unistd.h>
#endif

namespace quarn {

namespace fs = std::filesystem;

std::string installedDataDirectoryBeside(const std::string& executableDirectory) {
    return utf8Of((pathFromUtf8(executableDirectory) / pathFromUtf8(kInstalledDataFromExecutable))
                      .lexically_normal());
}

bool isWritableDirectory(const std::string& directory) {
    const fs::path folder = pathFromUtf8(directory);
    std::error_code error;
    if (directory.empty() || !fs::is_directory(folder, error)) {
        return false;
    }
#if defined(_WIN32)
    // The read-only attribute of a folder says nothing about its files and
    // access rights are not in the permission bits: a file is tried.
    // A name nobody holds is taken, so that no file of anyone else's is
    // opened, and removed again.
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path probe = folder / ("quarnsoft-" + std::to_string(random()) + ".tmp");
        if (fs::exists(fs::symlink_status(probe, error))) {
            continue;
        }
        const bool created = static_cast<bool>(std::ofstream(probe, std::ios::binary));
        fs::remove(probe, error);
        return created;
    }
    return false;
#else
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

}  // namespace quarn
