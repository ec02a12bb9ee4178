/*
 * Passes the game's sound calls on to the installed backend, adding the resolved path where a call
 * names a file. The engine owns the backend and has one from construction on, so the forwarding
 * methods need no null check. Paths are looked up on each call and not kept here.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/Log.h"

namespace engine {

namespace {
AudioEngine* g_instance = nullptr;

std::string resolve(const char* name) {
  return FileUtils::getInstance()->fullPathForFilename(name);
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!g_instance) g_instance = new AudioEngine();
  return g_instance;
}

// Frees the backend along with the engine. A later getInstance() starts again on HeadlessAudio, so
// a host's own backend has to be installed again.
void AudioEngine::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

AudioEngine::AudioEngine() : backend_(new HeadlessAudio()) {}
AudioEngine::~AudioEngine() = default;

// The old backend is destroyed in the exchange, and nothing it was playing is handed to the new
// one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new HeadlessAudio());
}

HeadlessAudio* AudioEngine::headless() const {
  return dynamic_cast<HeadlessAudio*>(backend_.get());
}

void AudioEngine::playBackgroundMusic(const char* name, bool loop) {
  if (!name) {
    log("AudioEngine: playBackgroundMusic without a name");
    return;
  }
  backend_->playBackgroundMusic(name, resolve(name), loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopBackgroundMusic(); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseBackgroundMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeBackgroundMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }

unsigned AudioEngine::playEffect(const char* name, bool loop) {
  if (!name) {
    log("AudioEngine: playEffect without a name");
    // Backends do not use 0 as an id, so it tells the caller that nothing was started.
    return 0;
  }
  return backend_->playEffect(name, resolve(name), loop);
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::preloadEffect(const char* name) {
  if (!name) return;
  backend_->preloadEffect(name, resolve(name));
}

}  // namespace engine
