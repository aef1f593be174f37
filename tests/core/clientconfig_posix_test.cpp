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
        // The client runs in the Mixminion folder and reads a relative name there; Velk's own
        // current folder is another one, so the file is named in the Mixminion folder.
        {"relative/rc", "/opt/mix/relative/rc"},
        {"rc", "/opt/mix/rc"},
        {"/odd~/rc", "/odd~/rc"},
    };
    for (const Case& c : cases) {
        const test::EnvironmentOverride rc("MIXMINIONRC", c.variable);
        EXPECT_EQ(clientConfigFile("/opt/mix"), c.file) << c.variable.value_or("(unset)");
    }
}

}  // namespace
}  // namespace velk
