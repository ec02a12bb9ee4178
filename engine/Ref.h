// Ref: intrusive reference counting for every engine and game object.
// A new object starts with one reference. Factories hand that reference to the
// current frame's autorelease pool (autorelease()), so an object nobody retains
// is freed when the pool drains at the end of the frame.
#pragma once

#include <cstddef>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  void release();
  // Gives one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  unsigned referenceCount() const { return refs_; }

  // Number of Ref objects alive in the process; tests use it to find leaks.
  static long liveCount();

 protected:
  Ref();
  virtual ~Ref();

 private:
  unsigned refs_ = 1;
};

// Autoreleases a freshly built object when its init succeeded; deletes it and
// returns null otherwise. Use: return autoreleased(new Sprite(), s->init(...)).
template <class T>
T* autoreleasedIf(T* object, bool ok) {
  if (!ok) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

inline void safeRetain(Ref* r) {
  if (r) r->retain();
}
inline void safeRelease(Ref* r) {
  if (r) r->release();
}

// A retained pointer for fields: holds one reference while it points at an object.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { safeRetain(p_); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : p_(o.p_) { safeRetain(p_); }
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { safeRelease(p_); }
  RefPtr& operator=(T* p) {
    safeRetain(p);
    safeRelease(p_);
    p_ = p;
    return *this;
  }
  RefPtr& operator=(const RefPtr& o) { return *this = o.p_; }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      safeRelease(p_);
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { *this = nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
