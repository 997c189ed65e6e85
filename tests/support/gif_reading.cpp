/*
 * Decodes a whole GIF with giflib and copies delays, pixels and colours into plain vectors, so the
 * result outlives the giflib handle.
 */
#include "support/gif_reading.h"

#include <numeric>

namespace mode13_test {

ReadBack read_gif(const std::string& path) {
  ReadBack out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    out.error = GifErrorString(error);
    return out;
  }
  out.whole = DGifSlurp(gif) == GIF_OK;
  if (!out.whole) out.error = GifErrorString(gif->Error);
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  // After a failed read no frames are copied, and the vectors stay empty.
  for (int i = 0; out.whole && i < gif->ImageCount; ++i) {
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, i, &control);
    out.delays.push_back(control.DelayTime);
    const SavedImage& image = gif->SavedImages[i];
    // Each image must cover the whole screen, as width * height bytes are taken.
    out.frames.emplace_back(image.RasterBits, image.RasterBits + out.width * out.height);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    out.colours.emplace_back(map->Colors, map->Colors + map->ColorCount);
  }
  DGifCloseFile(gif, &error);
  return out;
}

int total_delay(const ReadBack& gif) {
  return std::accumulate(gif.delays.begin(), gif.delays.end(), 0);
}

}  // namespace mode13_test
