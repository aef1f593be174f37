// The Windows client's configuration file sits in the folder "~" inside its own folder.
#include "core/clientconfig.h"

#include <gtest/gtest.h>

#include "support/environment.h"

namespace velk {
namespace {

TEST(ClientConfigFile, BesideTheClientWhateverMixminionrcSays) {
    for (const char* variable : {"", "C:\\elsewhere\\rc"}) {
        const test::EnvironmentOverride rc("MIXMINIONRC", std::string(variable));
        EXPECT_EQ(clientConfigFile("C:\\Program Files\\Mixminion"),
                  "C:\\Program Files\\Mixminion\\~\\mixminionrc")
            << variable;
    }
}

}  // namespace
}  // namespace velk
