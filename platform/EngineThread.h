#pragma once

#include <functional>

// The engine's thread, as the platform bridge learns it at launch. Work that a
// Java thread hands over runs there.
namespace platform {

// Marks the calling thread as the engine's.
void markEngineThread();
bool onEngineThread();
// Runs fn at once on the engine thread; from any other thread, queues it for
// the start of the next frame (in order of arrival).
void runOnEngineThread(std::function<void()> fn);

}  // namespace platform
