/*
 * Encodes a run of indexed pictures as one looping GIF through giflib. create opens the
 * replacement file and gives giflib a pointer to it, the first add writes the canvas size and the
 * loop extension before its frame, and close ends the stream and lets the file take its name. A
 * failure while adding is kept in failed_: later frames are then dropped without a word, and close
 * is where the caller learns of it.
 */
#include "pc/host/images/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "pc/files/replacement_file.h"
#include "pc/host/picture.h"

namespace pc {

// Stays at one heap address for its whole life, since giflib holds a pointer to `out` while `file`
// is open.
struct GifFile::Gif {
  GifFileType* file = nullptr;
  ReplacementFile out;
};

namespace {

// giflib's output: the bytes go to the replacement file; a short count tells giflib that
// the write failed, and the file keeps the reason.
int write_out(GifFileType* gif, const GifByteType* bytes, int size) {
  auto& out = *static_cast<ReplacementFile*>(gif->UserData);
  return out.write(bytes, static_cast<std::size_t>(size)) ? size : 0;
}

}  // namespace

std::unique_ptr<GifFile> GifFile::create(const std::string& path, std::string& reason) {
  auto gif = std::make_unique<Gif>();
  if (!gif->out.open(path, reason)) return nullptr;
  int code = 0;
  gif->file = EGifOpen(&gif->out, write_out, &code);
  if (!gif->file) {
    reason = GifErrorString(code);
    return nullptr;
  }
  // Has to precede the screen descriptor, which writes the version at the head of the file; the
  // delay and loop extensions belong to GIF89a.
  EGifSetGifVersion(gif->file, true);
  return std::unique_ptr<GifFile>(new GifFile(gif.release()));
}

GifFile::GifFile(Gif* gif) : gif_(gif) {}

GifFile::~GifFile() {
  if (!closed_) {
    // Never closed: the run did not get to the end of its recording; nothing takes the name.
    int error = 0;
    // Closing still writes through write_out, so `out` is abandoned only afterwards.
    EGifCloseFile(gif_->file, &error);
    gif_->out.abandon();
  }
  delete gif_;
}

void GifFile::add(const IndexedPicture& picture, int delay) {
  GifFileType* gif = gif_->file;
  if (failed_ || closed_) return;
  if (!started_) {
    canvas_width_ = picture.width;
    canvas_height_ = picture.height;
    failed_ = EGifPutScreenDesc(gif, canvas_width_, canvas_height_, 8, 0, nullptr) != GIF_OK;
    // Loop for ever.
    static const unsigned char kLoop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const unsigned char kForever[] = {1, 0, 0};
    failed_ = failed_ || EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
              EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) != GIF_OK ||
              EGifPutExtensionBlock(gif, sizeof kForever, kForever) != GIF_OK ||
              EGifPutExtensionTrailer(gif) != GIF_OK;
    started_ = true;
  }
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  // The GIF's delay field has 16 bits: 70000 becomes 65535, a negative delay 0.
  control.DelayTime = std::clamp(delay, 0, kLongestDelay);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  failed_ = failed_ || EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK;

  GifColorType colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = {dac_to_8_bits(picture.dac[3 * i]), dac_to_8_bits(picture.dac[3 * i + 1]),
                  dac_to_8_bits(picture.dac[3 * i + 2])};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  failed_ = failed_ || !map ||
            EGifPutImageDesc(gif, 0, 0, canvas_width_, canvas_height_, false, map) != GIF_OK;
  GifFreeMapObject(map);
  std::vector<GifPixelType> line(static_cast<std::size_t>(canvas_width_));
  for (int y = 0; y < canvas_height_ && !failed_; ++y) {
    // Nearest row by integer division: on a canvas of 200 rows, row 3 of a 400-row picture comes
    // from its row 6. Columns work the same way.
    const int sy = y * picture.height / canvas_height_;
    for (int x = 0; x < canvas_width_; ++x)
      line[x] = picture.indices[sy * picture.width + x * picture.width / canvas_width_];
    failed_ = EGifPutLine(gif, line.data(), canvas_width_) != GIF_OK;
  }
}

bool GifFile::close(std::string& reason) {
  if (!closed_) {
    // Set first, so that a second close only repeats the first one's result and the destructor
    // does not close giflib's handle again.
    closed_ = true;
    int code = 0;
    if (EGifCloseFile(gif_->file, &code) != GIF_OK) failed_ = true;
    if (failed_) {
      // A write's own reason (a full disk) says more than giflib's code for it.
      reason_ = gif_->out.write_failure();
      // `code` can still be 0 when a frame failed earlier but the closing itself went through; the
      // memory error then stands in for it.
      if (reason_.empty()) reason_ = GifErrorString(code != 0 ? code : E_GIF_ERR_NOT_ENOUGH_MEM);
      gif_->out.abandon();
    } else if (!gif_->out.finish(reason_)) {
      failed_ = true;
    }
  }
  reason = reason_;
  return !failed_;
}

}  // namespace pc
