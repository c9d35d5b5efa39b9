#pragma once

namespace horde {

// Fills the seams of headless scenario runs with this build's modules: the local services on the
// run's data directory (store, analytics, haptics, and their sections of the state dumps) and the
// scripted input backend behind pointer and drag steps.
void WireScenarioServices();

}  // namespace horde
