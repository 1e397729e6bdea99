// The staged compile service (tests/support/compile_service.h) as the channel the cause search's checker talks
// through, for the tests and the bench.
#pragma once

#include "cause_finding/service_checker.h"
#include "support/compile_service.h"

namespace tolvik::testing {

class ServiceProcessChannel : public ServiceChannel {
public:
    explicit ServiceProcessChannel(ServiceProcess& process)
        : process_(process)
    {
    }
    bool Send(const std::string& bytes) override { return process_.Send(bytes); }
    std::optional<ProtocolMessage> Next(int timeoutMilliseconds) override
    {
        return process_.Next(std::chrono::seconds((timeoutMilliseconds + 999) / 1000));
    }

private:
    ServiceProcess& process_;
};

} // namespace tolvik::testing
