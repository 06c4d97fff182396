#include "runtime/content/json_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/content/content_error.h"

namespace rt {

namespace {
// The parser reports a byte offset; people look for a line and a column.
std::string line_and_column(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The library's message starts with its own error code; keep the part that explains.
std::string plain_message(const std::string& what) {
    const std::string marker = "syntax error ";
    auto at = what.find(marker);
    std::string m = at == std::string::npos ? what : what.substr(at + marker.size());
    auto dash = m.find(" - ");
    if (m.rfind("while parsing", 0) == 0 && dash != std::string::npos) m = m.substr(dash + 3);
    return m;
}
}  // namespace

nlohmann::json parse_json_text(const std::string& text, const std::string& name) {
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(name + ":" + line_and_column(text, e.byte), "", "",
                           "bad JSON: " + plain_message(e.what()));
    }
}

nlohmann::json read_json_file(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ContentError(path, "", "", "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(path, "", "", "cannot read the file");
    return parse_json_text(text.str(), path);
}

}  // namespace rt
