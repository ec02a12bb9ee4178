// One frame of a busy scene: 300 sprites, each running a repeat-forever
// sequence of eased moves and fades. Reports the time per frame and the heap
// allocations per frame (counted by the replaced global operator new below);
// steady-state frames should allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replaced global operators pair malloc with free themselves; GCC cannot
// see that through the replacement and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

static void BM_FrameWith300AnimatedSprites(benchmark::State& state) {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  Texture2D* texture = Texture2D::createWithSize(Size(57, 55), "star");
  for (int i = 0; i < 300; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(Vec2(20.f + (i % 20) * 30.f, 20.f + (i / 20) * 60.f));
    scene->addChild(s);
    const float d = 0.5f + (i % 7) * 0.1f;
    s->runAction(RepeatForever::create(Sequence::create({
        EaseSineInOut::create(MoveBy::create(d, Vec2(30, 10))),
        FadeTo::create(0.3f, 80),
        EaseExponentialOut::create(MoveBy::create(d, Vec2(-30, -10))),
        FadeTo::create(0.3f, 255),
    })));
  }
  // Warm up: every sequence has gone round at least once, every buffer has grown.
  director->advance(5.0);

  const double dt = director->getAnimationInterval();
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    director->drawFrame(dt);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames ? static_cast<double>(allocations) / frames : 0);
  state.counters["sprites"] = 300;
  Director::destroyInstance();
  AutoreleasePool::current().drain();
}
BENCHMARK(BM_FrameWith300AnimatedSprites)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
