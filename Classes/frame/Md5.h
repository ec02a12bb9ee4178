// Md5: the MD5 message digest (RFC 1321). The user-data store guards its
// values with it and the configuration request is signed with it; both want
// the digest as 32 lowercase hexadecimal digits, first byte first.
// No engine, no state beyond one running context.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Md5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  Md5() { reset(); }

  // Starts a new message (the constructor has already done so).
  void reset();
  // Feeds any number of bytes; may be called any number of times.
  void update(const void* data, size_t length);
  void update(const std::string& bytes) { update(bytes.data(), bytes.size()); }
  // Pads, returns the digest and leaves the context reset for a new message.
  Digest finish();

  // Each byte as "%02x".
  static std::string toHex(const Digest& digest);
  // The digest of one whole message as 32 lowercase hexadecimal digits.
  static std::string hex(const void* data, size_t length);
  static std::string hex(const std::string& bytes) { return hex(bytes.data(), bytes.size()); }

 private:
  void transform(const uint8_t block[64]);

  uint32_t state_[4];
  uint64_t bitCount_;
  uint8_t buffer_[64];
  size_t buffered_;
};
