#pragma once
// Opening links with the system's link opener. Links are handed over as they are, never through
// a shell.
#include <string>
#include <vector>

namespace rt {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// Headless runs and tests: remembers what it was asked to open.
class RecordingLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace rt
