#include "runtime/services/store.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace rt {

namespace {
bool valid_key(const std::string& k) {
    if (k.empty()) return false;
    for (char c : k)
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return false;
    return true;
}
}  // namespace

Store::Store(std::string path) : path_(std::move(path)) {
    read();
}

void Store::read() {
    if (path_.empty()) return;
    std::ifstream in(path_);
    if (!in) return;  // no file yet: empty
    std::map<std::string, int> values;
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string key, rest;
        long long value;
        if (!(ls >> key >> value) || (ls >> rest) || value < INT32_MIN || value > INT32_MAX) {
            // The next write replaces the file: keep what was there for whoever wants to look.
            std::error_code ec;
            std::filesystem::copy_file(path_, path_ + ".corrupt",
                                       std::filesystem::copy_options::overwrite_existing, ec);
            warning_ = path_ + ":" + std::to_string(line_no) +
                       ": the store file is corrupt; starting with an empty store (the old file " +
                       (ec ? std::string("could not be kept") : "is kept as " + path_ + ".corrupt") +
                       ")";
            std::cerr << "tidyup: " << warning_ << '\n';
            return;
        }
        values[key] = static_cast<int>(value);
    }
    values_ = std::move(values);
}

int Store::get(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Store::set(const std::string& key, int value) {
    if (!valid_key(key)) {
        std::cerr << "tidyup: store key \"" << key << "\" is empty or has spaces; not stored\n";
        return false;
    }
    values_[key] = value;
    return write();
}

bool Store::write() const {
    if (path_.empty()) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [k, v] : values_) out << k << ' ' << v << '\n';
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);  // half a temporary file is of no use to anyone
            std::cerr << "tidyup: " << temp << ": cannot write the store file\n";
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::cerr << "tidyup: " << path_ << ": cannot replace the store file: " << ec.message()
                  << '\n';
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace rt
