#include "config/AccountSecurity.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Choosing a security in the account dialog swaps the standard port of the
// other kind for its own; a port the user chose stays.
TEST(PortForSecurity, SwapsOnlyTheStandardPorts) {
    const struct {
        int Security, Port, Expected;
    } cases[] = {
        {AccountSecurity::Tls, 110, 995},   {AccountSecurity::Tls, 995, 995},
        {AccountSecurity::Tls, 1110, 1110}, {AccountSecurity::Stls, 995, 110},
        {AccountSecurity::Stls, 110, 110},  {AccountSecurity::None, 995, 110},
        {AccountSecurity::None, 110, 110},  {AccountSecurity::None, 2995, 2995},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortForSecurity(c.Security, c.Port), c.Expected) << c.Security << " " << c.Port;
}

} // namespace
} // namespace pelnor::test
