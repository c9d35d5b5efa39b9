#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

// Appends flushed events to a JSON Lines file, one object a line:
// {"time":"2026-12-23T02:37:26.123Z","session":"…","name":"…","params":"…" or null}.
// A failed flush keeps its events for the next one and is logged once per file.
class FileAnalytics : public Analytics {
public:
    explicit FileAnalytics(std::filesystem::path file, std::string sessionId = NewSessionId(),
                           Clock wallClock = std::chrono::system_clock::now);
    ~FileAnalytics() override;

    static constexpr const char* fileName = "analytics.jsonl";
    static std::string NewSessionId();

    void Flush() override;
    std::size_t PendingCount() const { return pending.size(); }

protected:
    void Buffer(const AnalyticsEvent& event) override { pending.push_back(event); }

private:
    bool WritePending(std::string& failure);

    std::filesystem::path file;
    std::string sessionId;
    std::vector<AnalyticsEvent> pending;
    bool failureLogged = false;
};

}  // namespace engine
