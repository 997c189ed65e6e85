// Palette files and raw buffer files: each call opens its file, makes one read or one
// write, and closes it.
//
// Files are read and written as bytes, so that every byte reaches the disk and comes back
// as it was. A text stream of DOS would drop each 0Dh and stop at 1Ah on reading, losing
// data of a raw buffer; valid palette files (bytes 30h to 6Fh) are the same bytes either way.
//
// A save replaces its file only once the new contents are whole on the disk (see
// pc/files/replacement_file.h): a save that fails half-way, on a full disk, leaves the old
// file as it was, where a stream opened with "w" would already have emptied it.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "graph.h"
#include "pc/files/replacement_file.h"

namespace {

constexpr int kPaletteBytes = 768;
constexpr unsigned char kPaletteOffset = 48;  // a component 0 to 63 is stored as '0' to 'o'

// The byte count of a raw buffer: the low 16 bits of its length, as a 16-bit count holds it.
std::size_t byte_count(long LungBuffer) {
  return static_cast<std::uint16_t>(static_cast<unsigned long>(LungBuffer));
}

// Writes `size` bytes as the whole of the file. A file that cannot be opened for writing
// (a read-only file, a missing folder) fails before anything is written.
int save_bytes(const char* FileName, const void* bytes, std::size_t size) {
  std::string reason;
  bool opened = false;
  if (pc::replace_file(FileName, bytes, size, reason, opened)) return 0;
  if (!opened)
    std::fputs("Cannot open output file.\n", stderr);
  else
    std::fprintf(stderr, "Cannot write output file %s: %s\n", FileName, reason.c_str());
  return 1;
}

void cannot_open_input(const char* FileName, int error) {
  std::fprintf(stderr, "Cannot open input file %s: %s\n", FileName, std::strerror(error));
}

// Opens a file to load. A name that opens but cannot be read (a folder, which DOS would not
// have opened at all) fails here too, before the caller's buffer is touched: the first byte
// is read ahead and put back.
std::FILE* open_input(const char* FileName) {
  std::FILE* stream = std::fopen(FileName, "rb");
  if (stream == nullptr) {
    cannot_open_input(FileName, errno);
    return nullptr;
  }
  errno = 0;
  const int first = std::fgetc(stream);
  if (first == EOF && std::ferror(stream)) {
    const int error = errno != 0 ? errno : EIO;
    std::fclose(stream);
    cannot_open_input(FileName, error);
    return nullptr;
  }
  if (first != EOF) std::ungetc(first, stream);
  return stream;
}

}  // namespace

int save_palette(const char* FileName, char* palette) {
  // The stored form goes through a copy, so the caller's buffer never changes.
  unsigned char stored[kPaletteBytes];
  for (int k = 0; k < kPaletteBytes; k++)
    stored[k] = static_cast<unsigned char>(static_cast<unsigned char>(palette[k]) + kPaletteOffset);
  return save_bytes(FileName, stored, kPaletteBytes);
}

int load_palette(const char* FileName, char* palette) {
  std::FILE* stream = open_input(FileName);
  if (stream == nullptr) return 1;
  // Read byte by byte, so a short file fills exactly the bytes it has.
  std::fread(palette, 1, kPaletteBytes, stream);
  std::fclose(stream);
  // All 768 bytes, also those a short file left as they were.
  for (int k = 0; k < kPaletteBytes; k++)
    palette[k] = static_cast<char>(static_cast<unsigned char>(palette[k]) - kPaletteOffset);
  return 0;
}

int save_file(const char* FileName, unsigned char* Buffer, long LungBuffer) {
  return save_bytes(FileName, Buffer, byte_count(LungBuffer));
}

int load_file(const char* FileName, unsigned char* Buffer, long LungBuffer) {
  std::FILE* stream = open_input(FileName);
  if (stream == nullptr) return 1;
  // Bytes the file does not supply keep their values.
  std::fread(Buffer, 1, byte_count(LungBuffer), stream);
  std::fclose(stream);
  return 0;
}
