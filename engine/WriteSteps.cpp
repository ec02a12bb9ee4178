/*
 * Counts write steps in process-wide atomics and, at each step, checks the armed kill before
 * calling the listener.
 */
#include "engine/WriteSteps.h"

#include <signal.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<long> g_steps{0};
std::atomic<long> g_killAt{0};
std::atomic<void (*)()> g_listener{nullptr};
}  // namespace

void writeStep() {
  const long step = ++g_steps;
  // Counting starts at 1, so the initial 0 matches no step.
  if (step == g_killAt.load()) ::raise(SIGKILL);
  if (void (*listener)() = g_listener.load()) listener();
}

void setWriteStepListener(void (*listener)()) { g_listener = listener; }

void killAtWriteStep(long n) { g_killAt = n; }

long writeStepCount() { return g_steps.load(); }

}  // namespace engine
