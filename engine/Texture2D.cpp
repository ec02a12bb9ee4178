#include "engine/Texture2D.h"

#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr size_t kHeaderBytes = 4096;

unsigned be16(const std::string& b, size_t at) {
  return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

unsigned long be32(const std::string& b, size_t at) {
  return (static_cast<unsigned long>(be16(b, at)) << 16) | be16(b, at + 2);
}

bool pngSize(const std::string& b, Size& out) {
  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  // The first chunk must be IHDR: length, "IHDR", width, height.
  if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0)
    return false;
  unsigned long w = be32(b, 16), h = be32(b, 20);
  // The format caps both at 2^31 - 1; zero is invalid.
  if (w == 0 || h == 0 || w > 0x7fffffffUL || h > 0x7fffffffUL) return false;
  out = Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

bool isStartOfFrame(unsigned char m) {
  // C0..CF are frame headers except DHT (C4), JPG (C8) and DAC (CC).
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool jpegSize(const std::string& b, Size& out) {
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
      static_cast<unsigned char>(b[1]) != 0xD8)
    return false;
  size_t at = 2;
  while (at < b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    // Any number of 0xFF fill bytes may precede a marker.
    while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) ++at;
    if (at >= b.size()) return false;
    unsigned char marker = static_cast<unsigned char>(b[at++]);
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    // End of image or start of scan before any frame header: no size to be had.
    if (marker == 0xD9 || marker == 0xDA) return false;
    if (at + 2 > b.size()) return false;
    unsigned len = be16(b, at);
    if (len < 2 || at + len > b.size()) return false;
    if (isStartOfFrame(marker)) {
      // length(2) precision(1) height(2) width(2)
      if (len < 7) return false;
      unsigned h = be16(b, at + 3), w = be16(b, at + 5);
      if (w == 0 || h == 0) return false;
      out = Size(static_cast<float>(w), static_cast<float>(h));
      return true;
    }
    at += len;
  }
  return false;
}

}  // namespace

bool readImageSize(const std::string& bytes, Size& out) {
  return pngSize(bytes, out) || jpegSize(bytes, out);
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    log("Texture2D: cannot read %s", fullPath.c_str());
    return nullptr;
  }
  // A PNG's size is in its first 24 bytes and a JPEG's frame header usually
  // early; the rest of the file is read only when the header is not found.
  std::string bytes(kHeaderBytes, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  Size size;
  bool known = readImageSize(bytes, size);
  if (!known && bytes.size() == kHeaderBytes) {
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    known = readImageSize(bytes, size);
  }
  if (!known) {
    log("Texture2D: %s is not a readable PNG or JPEG picture", fullPath.c_str());
    return nullptr;
  }
  Texture2D* t = new Texture2D();
  t->pixels_ = size;
  t->path_ = fullPath;
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createWithSize(Size pixels, const std::string& name) {
  Texture2D* t = new Texture2D();
  t->pixels_ = pixels;
  t->path_ = name;
  t->autorelease();
  return t;
}

}  // namespace engine
