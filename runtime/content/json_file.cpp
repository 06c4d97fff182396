#include "runtime/content/json_file.h"

#include "runtime/content/content_error.h"
#include "runtime/content/file_text.h"
#include "runtime/content/json_limits.h"

namespace rt {

namespace {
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
    if (const JsonLimitBreak broken = check_json_limits(text); !broken.ok())
        throw ContentError(name + ":" + broken.place, "", "", broken.problem);
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(name + ":" + line_and_column(text, e.byte), "", "",
                           "bad JSON: " + plain_message(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // The limits above leave none of these; should the library find another, it is still
        // this file's fault and no crash.
        throw ContentError(name, "", "", std::string("bad JSON: ") + e.what());
    }
}

nlohmann::json read_json_file(const std::string& path) {
    const FileText file = read_file_text(path, JsonLimits::kMaxFileBytes);
    if (!file.text) {
        if (file.error == "is a folder, not a file") throw ContentError(path, "", "", file.error);
        if (file.error.rfind("larger than", 0) == 0)
            throw ContentError(path, "", "", "the file is " + file.error);
        throw ContentError(path, "", "", kCannotOpenFile + std::string(" (") + file.error + ")");
    }
    return parse_json_text(*file.text, path);
}

}  // namespace rt
