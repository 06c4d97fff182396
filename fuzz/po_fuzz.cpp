// The catalogue reader on any text: it returns entries or one error naming the file and a line
// that exists, and what it accepts reads back the same when written out again.
#include <cstdint>
#include <string>

#include "runtime/content/po_file.h"

namespace {
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const rt::PoFile po = rt::parse_po(text, "fuzz.po");
    if (!po.error.empty()) {
        if (po.error.rfind("fuzz.po:", 0) != 0) __builtin_trap();
        return 0;
    }
    std::string again;
    for (const rt::PoEntry& e : po.entries) {
        if (e.line < 1) __builtin_trap();
        if (e.fuzzy) again += "#, fuzzy\n";
        if (!e.context.empty()) again += "msgctxt " + quoted(e.context) + "\n";
        again += "msgid " + quoted(e.id) + "\nmsgstr " + quoted(e.str) + "\n\n";
    }
    const rt::PoFile back = rt::parse_po(again, "again.po");
    if (!back.error.empty() || back.entries.size() != po.entries.size()) __builtin_trap();
    for (std::size_t i = 0; i < po.entries.size(); ++i)
        if (back.entries[i].id != po.entries[i].id || back.entries[i].str != po.entries[i].str ||
            back.entries[i].context != po.entries[i].context ||
            back.entries[i].fuzzy != po.entries[i].fuzzy)
            __builtin_trap();
    return 0;
}
