#pragma once
// A throwaway assets folder for tests that need files too large or too odd to keep in the
// repository: each test writes what it needs, and the folder goes when the test ends.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace rt_test {

class TempAssets {
public:
    TempAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::path(::testing::TempDir()) / ("assets_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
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
