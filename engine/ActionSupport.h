// ActionSupport: what the action classes share. Argument checks, so a bad value
// (a negative or endless duration, a missing inner action) gets one clear log
// line and a null action instead of a node that moves to NaN; and the blend
// that lands exactly on both ends, so a "To" action finishes on its target.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

inline bool validDuration(float seconds) { return seconds >= 0 && std::isfinite(seconds); }

// Returns null, so factories can write `return rejectAction("MoveBy", "...")`.
inline std::nullptr_t rejectAction(const char* action, const char* why) {
  log("%s: %s; no action made", action, why);
  return nullptr;
}

// The actions that hold a list (Sequence, Spawn) refuse an empty list or one
// with a null in it (a factory that failed), so a bad part never leaves a hole.
template <class List>
bool acceptableActionList(const char* action, const List& actions) {
  if (actions.size() == 0) return rejectAction(action, "no actions"), false;
  for (const auto* a : actions)
    if (!a) return rejectAction(action, "null action in the list"), false;
  return true;
}

// Fresh copies of every action of a list, in order (for clone()).
template <class A, class Allocator>
std::vector<A*> cloneAll(const std::vector<RefPtr<A>, Allocator>& actions) {
  std::vector<A*> copies;
  copies.reserve(actions.size());
  for (const auto& a : actions) copies.push_back(a->clone());
  return copies;
}

// An endless action (RepeatForever, or a sequence holding one) has an infinite
// duration: it cannot be eased or repeated a number of times.
template <class A>
bool endless(const A* a) {
  return std::isinf(a->getDuration());
}

// Time within this of an end counts as the end, as in ActionInterval::step: a
// frame's rounding must not leave a 1 s move one ulp short of its target, or let
// the call-back after it slip to the next frame.
constexpr double kEndSlack = 1e-6;

// The clock step of the actions that hold others (which work in seconds, not in
// fractions, so a boundary between two children is found to the frame's
// rounding): adds dt and returns the time reached, pulled onto `total` when
// within kEndSlack of the end or past it.
inline double advanceClock(double& elapsed, bool& firstTick, float dt, double total) {
  if (firstTick) {
    firstTick = false;
    elapsed = 0;
  }
  elapsed += dt;
  return elapsed + kEndSlack >= total ? total : elapsed;
}

// Exact at t = 0 and t = 1 (a + (b - a)·t is not, in floats).
inline float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a * (1 - t) + b * t; }

}  // namespace engine
