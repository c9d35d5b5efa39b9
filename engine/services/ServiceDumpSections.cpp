#include "engine/services/ServiceDumpSections.h"

#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/KeyValueStore.h"
#include "engine/sim/StateDump.h"

namespace engine {

namespace {
// Wall-clock times are left out: a dump of the same run must read the same every time.
Json AnalyticsSection() {
    Json events = Json::array();
    for (const AnalyticsEvent& event : Analytics::Current().Reported())
        events.push_back({{"name", event.name}, {"params", event.params ? Json(*event.params) : Json()}});
    return events;
}

// Pattern names in the order they were asked for.
Json HapticsSection() {
    Json patterns = Json::array();
    for (const HapticRequest& request : Haptics::Current().Requests()) patterns.push_back(HapticTypeName(request.type));
    return patterns;
}
}  // namespace

void AddServiceDumpSections() {
    StateDump::AddSection("store", [] { return KeyValueStore::Current().ToJson(); });
    StateDump::AddSection("analytics", AnalyticsSection);
    StateDump::AddSection("haptics", HapticsSection);
}

}  // namespace engine
