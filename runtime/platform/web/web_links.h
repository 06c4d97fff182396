#pragma once
// Links in the browser: web and mail links open in a new tab; a page we ship with the game (the
// privacy page, a file link in the desktop build) opens as the page of that name beside ours.
#include <string>

#include "runtime/services/links.h"

namespace rt::web {

class WebLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override;
    // What the browser is given for a link, relative to our page; empty when it is refused.
    static std::string page_address(const std::string& url);
};

}  // namespace rt::web
