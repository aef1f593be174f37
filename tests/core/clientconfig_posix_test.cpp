// The POSIX client's configuration file: $MIXMINIONRC, else ~/.mixminionrc.
#include "core/clientconfig.h"

#include <gtest/gtest.h>

#include "support/environment.h"

namespace velk {
namespace {

TEST(ClientConfigFile, TheVariableWhenSetElseTheDotFileInTheHomeFolder) {
    const test::EnvironmentOverride home("HOME", "/home/ann");
    struct Case {
        std::optional<std::string> variable;
        std::string file;
    };
    const Case cases[] = {
        {std::nullopt, "/home/ann/.mixminionrc"},
        {"", "/home/ann/.mixminionrc"},
        {"/etc/mixminion/client.conf", "/etc/mixminion/client.conf"},
        {"~/mix/rc", "/home/ann/mix/rc"},
        {"relative/rc", "relative/rc"},
        {"/odd~/rc", "/odd~/rc"},
    };
    for (const Case& c : cases) {
        const test::EnvironmentOverride rc("MIXMINIONRC", c.variable);
        // The Mixminion folder plays no part here.
        EXPECT_EQ(clientConfigFile("/opt/mix"), c.file) << c.variable.value_or("(unset)");
    }
}

}  // namespace
}  // namespace velk
