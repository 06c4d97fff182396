#include "runtime/content/content_error.h"

namespace rt {

std::string format_content_error(const std::string& file, const std::string& object,
                                 const std::string& field, const std::string& what) {
    std::string out = file;
    if (!object.empty()) out += ": " + object;
    if (!field.empty()) out += ": " + field;
    return out + ": " + what;
}

ContentError::ContentError(std::string file_, std::string object_, std::string field_,
                           std::string what)
    : std::runtime_error(format_content_error(file_, object_, field_, what)),
      file(std::move(file_)),
      object(std::move(object_)),
      field(std::move(field_)),
      problem(std::move(what)) {}

}  // namespace rt
