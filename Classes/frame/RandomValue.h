// RandomValue: the game's random float in a range, drawn from the engine's one
// generator so that a seed replays a whole run.
#pragma once

namespace engine {
class Random;
}

// a + (b - a) * u with u = next32() * 2^-32, all in float. The float conversion
// rounds the largest 32-bit values up to 2^32, so b itself comes out about once
// in 2^25 draws: (int)RANDOMVALUE(1, 6) is 1..5 and, very rarely, 6.
float RANDOMVALUE(float a, float b);

// The same draw from a given generator (board generation takes its source as an
// argument so that tests can replay it without touching the shared one).
float RANDOMVALUE(engine::Random& source, float a, float b);
