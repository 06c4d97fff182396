/*
 * Registers the probe script that content tests fill from data, and gives the path of their
 * fixture files.
 */
#include "tests/content/content_probe.h"

namespace rt_test {

int ContentProbe::awakes = 0;
int ContentProbe::shared = 5;

// Content uses the quoted names, which can differ from the member: "secret" stands for secret_.
RT_REGISTER(ContentProbe) {
    c.field("count", &ContentProbe::count);
    c.field("speed", &ContentProbe::speed);
    c.field("label", &ContentProbe::label);
    c.field("target", &ContentProbe::target);
    c.field("targets", &ContentProbe::targets);
    c.field("sprite", &ContentProbe::sprite);
    c.field("light", &ContentProbe::light);
    c.field("secret", &ContentProbe::secret_);
    c.static_field("shared", &ContentProbe::shared);
}

// TIDY_TEST_FIXTURES is a directory set by the build; fixture("a.json") gives that directory
// followed by /content/a.json, without checking that the file exists.
std::string fixture(const std::string& relative) {
    return std::string(TIDY_TEST_FIXTURES) + "/content/" + relative;
}

}  // namespace rt_test
