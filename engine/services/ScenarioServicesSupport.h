#pragma once

namespace engine {

// Gives `horde sim` the local services: they open on the run's data directory, `--level`
// writes to the store, and state dumps show the store, the analytics events and the haptics
// requests. Called once at start-up.
void ServeScenarioServices();

}  // namespace engine
