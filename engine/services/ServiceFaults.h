#pragma once

#include <functional>
#include <string>

namespace engine {

// Faults of the device's services that lose or keep back the player's data (a store moved aside
// as damaged, a save that cannot be written). They go to the log like any error and, since a
// headless run keeps its log quiet, to whoever runs the program as well.
class ServiceFaults {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void Report(const std::string& line);
    // The same for a fault that lost nothing (what was set aside is kept beside): a warning.
    static void Warn(const std::string& line);
    // Where reports go besides the log; none (the default) leaves them to the log's own echo.
    static void SetSink(Sink sink);
};

}  // namespace engine
