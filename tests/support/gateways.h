#pragma once
// Real-looking gateway domains for the life of a test, whatever the build was made with.
#include <array>
#include <string>

#include "core/gateways.h"

namespace velk::test {

class GatewayDomains {
  public:
    explicit GatewayDomains(std::array<std::string, 4> domains = {"gw1.example.org",
                                                                  "gw2.example.org",
                                                                  "gw3.example.org",
                                                                  "gw4.example.org"})
        : saved_(gatewayDomainSlots()) {
        gatewayDomainSlots() = std::move(domains);
    }
    ~GatewayDomains() { gatewayDomainSlots() = saved_; }
    GatewayDomains(const GatewayDomains&) = delete;
    GatewayDomains& operator=(const GatewayDomains&) = delete;

  private:
    std::array<std::string, 4> saved_;
};

}  // namespace velk::test
