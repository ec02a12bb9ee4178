// CryptoHelper: the MD5 digest as text, for the configuration request's
// signature. A lazily created singleton without state, on the game's Md5.
#pragma once

#include <cstddef>
#include <string>

class CryptoHelper {
 public:
  static CryptoHelper* getInstance();
  static void destroyInstance();

  CryptoHelper(const CryptoHelper&) = delete;
  CryptoHelper& operator=(const CryptoHelper&) = delete;

  // The MD5 of `length` bytes at `data` as 32 lower-case hexadecimal digits,
  // first byte first. A null `data` counts as no bytes.
  std::string md5(const void* data, size_t length) const;
  std::string md5(const std::string& bytes) const { return md5(bytes.data(), bytes.size()); }

 private:
  CryptoHelper() = default;
  ~CryptoHelper() = default;
};
