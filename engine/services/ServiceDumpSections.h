#pragma once

namespace engine {

// Adds the store, the analytics events and the haptics requests to every state dump, so that a
// `horde sim` run shows what the game asked of its services.
void AddServiceDumpSections();

}  // namespace engine
