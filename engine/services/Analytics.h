#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

struct AnalyticsEvent {
    std::chrono::system_clock::time_point time;
    std::string name;                   // byte-exact: trailing spaces are part of some event names
    std::optional<std::string> params;  // a JSON parameter string, passed on verbatim
};

// Fire-and-forget event reports: buffered, sent when flushed. Nothing here ever fails a caller.
class Analytics : public Service<Analytics> {
public:
    virtual ~Analytics() = default;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    void Report(const std::string& name) { Record({clock(), name, std::nullopt}); }
    void Report(const std::string& name, const std::string& jsonParams) { Record({clock(), name, jsonParams}); }
    virtual void Flush() = 0;

    // Every event reported in this run, flushed or not, for state dumps and tests.
    const std::vector<AnalyticsEvent>& Reported() const { return reported; }

    // The local backend: a JSON Lines file in the data directory.
    static std::unique_ptr<Analytics> CreateDefault();

protected:
    explicit Analytics(Clock wallClock = std::chrono::system_clock::now) : clock(std::move(wallClock)) {}
    virtual void Buffer(const AnalyticsEvent& event) = 0;

private:
    void Record(AnalyticsEvent event) {
        reported.push_back(event);
        Buffer(reported.back());
    }

    Clock clock;
    std::vector<AnalyticsEvent> reported;
};

}  // namespace engine
