#pragma once
// std::from_chars for numbers, with floating point also where the C++ library lacks it (the
// browser build's libc++ has it for integers only). The stand-in reads what from_chars reads:
// no leading space, no '+', no hexadecimal, and only from the given range.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace rt::compat {

template <class T>
std::from_chars_result from_chars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        const std::string text(first, last);  // strtod wants a terminated string
        const size_t digits = text.starts_with('-') ? 1 : 0;
        const bool plain =
            text.size() > digits && text[digits] != '+' &&
            !std::isspace(static_cast<unsigned char>(text[digits])) &&
            !(text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0);
        if (!plain || std::isspace(static_cast<unsigned char>(text[0])))
            return {first, std::errc::invalid_argument};
        char* end = nullptr;
        errno = 0;
        const long double read = std::strtold(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = static_cast<T>(read);
        return {stop, std::errc()};
    }
#endif
}

}  // namespace rt::compat
