/*
 * Loads a file into memory in chunks of up to 64 KiB and holds it to the limit twice, by its size
 * at the open and again before each append. A failure returns early with `error` set and `text`
 * left unset, so an empty file is still told apart by its present, empty text.
 */
#include "runtime/content/file_text.h"

#include "runtime/content/readable_file.h"

namespace rt {

namespace {
// Must begin with "larger than": read_json_file() knows this failure by that prefix. 4194304 gives
// "4 MiB"; 1536 is rounded down to "1 KiB".
std::string too_large(std::size_t max_bytes) {
    return max_bytes % (1u << 20) == 0 ? "larger than " + std::to_string(max_bytes >> 20) + " MiB"
                                       : "larger than " + std::to_string(max_bytes >> 10) + " KiB";
}
}  // namespace

FileText read_file_text(const std::string& path, std::size_t max_bytes) {
    FileText out;
    ReadableFile file(path);
    if (!file.is_open()) {
        out.missing = file.missing();
        out.error = file.error();
        return out;
    }
    if (file.size() > max_bytes) {
        out.error = too_large(max_bytes);
        return out;
    }
    // The size is only what it was at the open: a file that grows meanwhile still stops at the
    // limit.
    std::string text;
    text.reserve(static_cast<std::size_t>(file.size()));
    char buffer[64 * 1024];
    for (;;) {
        const long long n = file.read_some(buffer, sizeof buffer);
        if (n < 0) {
            out.error = file.error();
            return out;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > max_bytes) {
            out.error = too_large(max_bytes);
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    out.text = std::move(text);
    return out;
}

}  // namespace rt
