#pragma once
// A folder of the test's own: made fresh (a unique name under the temporary folder, so two tests
// running side by side, or a file an earlier run left, can never be what a test reads) and
// removed with everything in it when the test is done.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rt_test {

class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name()
                                : std::string("tidy");
        for (char& c : name)
            if (c == '/' || c == ' ') c = '_';
        std::string pattern =
            (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        dir_ = buffer.data();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // The full path of `relative` inside the folder (nothing is created).
    std::string file(const std::string& relative) const { return (dir_ / relative).string(); }
    std::string str() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace rt_test
