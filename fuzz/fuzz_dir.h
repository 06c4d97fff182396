#pragma once
// A folder of the harness's own under /tmp, emptied for each input, for readers that take a path.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fuzz {

inline std::filesystem::path own_dir(const char* name) {
    // Never destroyed: the handler that removes the folder at exit runs after static objects'
    // destructors would have.
    static const std::filesystem::path* const dir = [name] {
        auto* path = new std::filesystem::path(
            std::filesystem::temp_directory_path() /
            (std::string("tidy_fuzz_") + name + "_" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(own_dir(nullptr), ec);
        });
        return path;
    }();
    return *dir;
}

// Empties the folder and writes `data` to `relative` inside it; returns the folder.
inline std::string fresh_file(const char* name, const std::string& relative, const uint8_t* data,
                              size_t size) {
    const std::filesystem::path dir = own_dir(name);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return dir.string();
}

}  // namespace fuzz
