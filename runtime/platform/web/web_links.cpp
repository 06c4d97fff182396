/*
 * Decides which links the browser may open and under what address. open passes each link through
 * page_address, where an empty result means refusal; shipped pages and store links are rewritten
 * there, while web and mail links pass through as written.
 */
#include "runtime/platform/web/web_links.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <string_view>

#include <emscripten.h>

namespace rt::web {

namespace {

std::string lowered(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "file:///docs/privacy.md" is shipped as "privacy.html" next to index.html.
std::string shipped_page(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.rfind('.'));
    // Only the last extension is gone by now, so "a.b.md" leaves "a.b" and is refused for its dot.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    return plain ? std::string(name) + ".html" : std::string();
}

}  // namespace

std::string WebLinkOpener::page_address(const std::string& url) const {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; }))
        return {};  // spaces and control characters have no place in a link
    const std::string lower = lowered(url.substr(0, 10));
    if (lower.starts_with("file://")) return shipped_page(std::string_view(url).substr(7));
    constexpr std::string_view kStoreApp = "market://details?id=";
    // The rebuilt address goes through page_address again, so it must pass the same checks as any
    // other link.
    if (lowered(url.substr(0, kStoreApp.size())) == kStoreApp)
        return store_web_url_.empty() || url.size() == kStoreApp.size()
                   ? std::string()
                   : page_address(store_web_url_ + "?id=" + url.substr(kStoreApp.size()));
    static constexpr std::array<std::string_view, 3> kSchemes = {"https://", "http://", "mailto:"};
    const bool web = std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) {
        return lower.starts_with(s) && url.size() > s.size();
    });
    return web ? url : std::string();
}

void WebLinkOpener::open(const std::string& url) {
    const std::string address = page_address(url);
    if (address.empty()) {
        std::cerr << "tidyup: not opening \"" << url
                  << "\": a browser opens only web, mail and store links and our own pages\n";
        return;
    }
    // A new tab, with no way back into the game's page from there.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
}

}  // namespace rt::web
