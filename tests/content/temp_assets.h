#pragma once
// A throwaway assets folder for tests that need files too large or too odd to keep in the
// repository: each test writes what it needs, and the folder goes when the test ends.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace rt_test {

class TempAssets {
public:
    TempAssets() : dir_(scratch_.path()) {}
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes `text` to `relative`, making folders on the way; returns the full path.
    std::string write(const std::string& relative, const std::string& text) const {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string dir() const { return dir_.string(); }
    std::string path(const std::string& relative) const { return (dir_ / relative).string(); }

private:
    ScratchDir scratch_;
    std::filesystem::path dir_;
};

// `text` `times` times over.
inline std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace rt_test
