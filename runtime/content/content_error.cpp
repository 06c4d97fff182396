#include "runtime/content/content_error.h"

#include "runtime/script/brief.h"

namespace rt {

namespace {
// Every part may quote the file's own text (a key, a name, a value): none may make the message
// long, whatever the file holds.
constexpr std::size_t kMaxPartBytes = 240;
// File names come from our own folders, not from the file: only a path gone wrong is this long.
constexpr std::size_t kMaxFileBytes = 1024;
}  // namespace

std::string format_content_error(const std::string& file, const std::string& object,
                                 const std::string& field, const std::string& what) {
    std::string out = brief_text(file, kMaxFileBytes);
    if (!object.empty()) out += ": " + brief_text(object, kMaxPartBytes);
    if (!field.empty()) out += ": " + brief_text(field, kMaxPartBytes);
    return out + ": " + brief_text(what, kMaxPartBytes);
}

ContentError::ContentError(std::string file_, std::string object_, std::string field_,
                           std::string what)
    : std::runtime_error(format_content_error(file_, object_, field_, what)),
      file(brief_text(file_, kMaxFileBytes)),
      object(brief_text(object_, kMaxPartBytes)),
      field(brief_text(field_, kMaxPartBytes)),
      problem(brief_text(what, kMaxPartBytes)) {}

}  // namespace rt
