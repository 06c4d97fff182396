#pragma once
// Links in the browser: web and mail links open in a new tab; a page we ship with the game (the
// privacy page, a file link in the desktop build) opens as the page of that name beside ours; a
// store app link (market://details?id=...) opens the store's web page, as a browser has no app.
#include <string>
#include <utility>

#include "runtime/services/links.h"

namespace rt::web {

class WebLinkOpener : public LinkOpener {
public:
    // store_web_url: the store's page for app details, which takes "?id=" and the identifier.
    explicit WebLinkOpener(std::string store_web_url) : store_web_url_(std::move(store_web_url)) {}
    void open(const std::string& url) override;
    // What the browser is given for a link, relative to our page; empty when it is refused.
    std::string page_address(const std::string& url) const;

private:
    std::string store_web_url_;
};

}  // namespace rt::web
