/*
 * Keeps an atomic step count and compares each new number with the armed one; counting starts at
 * 1, so an armed 0 never matches.
 */
#include "engine/WriteSteps.h"

#include <signal.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<long> g_steps{0};
std::atomic<long> g_killAt{0};
}  // namespace

void writeStep() {
  const long step = ++g_steps;
  if (step == g_killAt.load()) ::raise(SIGKILL);
}

void killAtWriteStep(long n) { g_killAt = n; }

long writeStepCount() { return g_steps.load(); }

}  // namespace engine
