/*
 * Turns the pixels of a cairo image surface into JPEG bytes in memory, one scanline at a time.
 * Each row is repacked from 32-bit pixels into a three-byte RGB buffer, which is reused for the
 * next row. The finished bytes are copied into a string before libjpeg's output buffer is freed.
 */
#include "tools/respack/JpegWriter.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace respack {

std::string jpegBytes(cairo_surface_t* surface, int quality) {
  // Pending cairo drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || w <= 0 || h <= 0) return "";

  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.write_JFIF_header = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows start stride bytes apart, which may be more than w * 4.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      // The shifts work on a native-endian word, so 0x336699 gives the bytes 0x33, 0x66, 0x99.
      row[x * 3 + 0] = static_cast<unsigned char>((src[x] >> 16) & 0xff);
      row[x * 3 + 1] = static_cast<unsigned char>((src[x] >> 8) & 0xff);
      row[x * 3 + 2] = static_cast<unsigned char>(src[x] & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

}  // namespace respack
