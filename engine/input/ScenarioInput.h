#pragma once

namespace engine {

// Lets `horde sim` scripts drive the pointer: the scenario's engine gets a scripted input
// system (or keeps the one it has) and its steps write to that. Called once at start-up.
void ServeScenarioInput();

}  // namespace engine
