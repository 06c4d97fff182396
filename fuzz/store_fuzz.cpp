// The store reader on any file: whatever it held, the consent written after it is read back,
// and a damaged file's bytes are kept beside it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz/fuzz_dir.h"
#include "runtime/services/store.h"

namespace {
std::string text_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::fresh_file("store", "prefs", data, size);
    const std::string path = (dir / "prefs").string();
    const std::string before(reinterpret_cast<const char*>(data), size);
    std::cerr.setstate(std::ios::failbit);  // the warnings would drown the fuzzer's output
    {
        rt::Store store(path);
        if (!store.set("accept", 1)) __builtin_trap();
        if (!store.warning().empty() && std::filesystem::exists(dir / "prefs.corrupt") &&
            text_of(dir / "prefs.corrupt") != before)
            __builtin_trap();  // kept, but not as it was
    }
    rt::Store again(path);
    if (again.get("accept") != 1 || !again.warning().empty()) __builtin_trap();
    std::cerr.clear();
    return 0;
}
