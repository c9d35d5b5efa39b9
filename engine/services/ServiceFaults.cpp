/*
 * Passes each fault line to the log, then to one optional program-wide sink. An empty sink is
 * skipped, since calling an empty std::function throws.
 */
#include "engine/services/ServiceFaults.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
ServiceFaults::Sink& CurrentSink() {
    static ServiceFaults::Sink sink;
    return sink;
}
}  // namespace

void ServiceFaults::Report(const std::string& line) {
    Log::Error(line);
    if (CurrentSink()) CurrentSink()(line);
}

void ServiceFaults::Warn(const std::string& line) {
    Log::Warning(line);
    if (CurrentSink()) CurrentSink()(line);
}

void ServiceFaults::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace engine
