/*
 * Hashes bytes through Md5::hex behind a lazily made, stateless instance; a null pointer is
 * replaced by a static byte read with length zero.
 */
#include "online/CryptoHelper.h"

#include "frame/Md5.h"

namespace {
CryptoHelper* g_instance = nullptr;
}  // namespace

CryptoHelper* CryptoHelper::getInstance() {
  if (!g_instance) g_instance = new CryptoHelper();
  return g_instance;
}

void CryptoHelper::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

std::string CryptoHelper::md5(const void* data, size_t length) const {
  if (!data) length = 0;
  static const char kEmpty = 0;
  return Md5::hex(data ? data : &kEmpty, length);
}
