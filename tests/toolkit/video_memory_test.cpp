// Video modes through the BIOS, the frame buffer read back, and memory by segment and offset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lowlevel.h"
#include "pc/hardware/memory.h"
#include "pc/hardware/rom_font.h"
#include "pc/host/picture.h"
#include "pc/interrupts/int10_video_bios.h"
#include "support/graphics_fixture.h"

namespace {

using mode13_test::GraphicsTest;
using mode13_test::MachineTest;

// ---- video modes ------------------------------------------------------------------------

class VideoModes : public MachineTest {};

TEST_F(VideoModes, MGraficaShowsTheScreenClearedWithoutOpeningTheLibrary) {
  // This byte is on the screen and the next is the window's last, past the 64000 visible ones.
  // Clearing only the picture would leave the second at 98.
  pc::vga_window()[1234] = 99;
  pc::vga_window()[65535] = 98;
  // One palette register is changed first, so that the comparison with the default palette shows
  // that the mode set loads it again.
  machine().video.set_register(7, 1, 2, 3);
  m_grafica();
  EXPECT_EQ(machine().video.mode, 0x13);
  EXPECT_EQ(pc::vga_window()[1234], 0);
  EXPECT_EQ(pc::vga_window()[65535], 0) << "the whole window, not only the visible part";
  EXPECT_EQ(machine().video.dac, pc::default_vga_palette());
  EXPECT_FALSE(machine().graphics.open);
}

class VideoModesWithLibrary : public GraphicsTest {};

// The fixture's library is open before the call. m_closegraph changes the BIOS mode alone, so the
// library's own state still says open afterwards.
TEST_F(VideoModesWithLibrary, MClosegraphSelectsForty25TextAndLeavesTheLibraryOpen) {
  m_closegraph();
  EXPECT_EQ(machine().video.mode, 0x00) << "mode 0, not the 80-column mode 3";
  EXPECT_TRUE(machine().graphics.open) << "the library is not told";
}

// The 8x8 cell of text column `column`, row `row`, drawn as text: '#' for ink, '.' for paper.
std::string cell_text(const pc::Picture& picture, int column, int row, std::uint32_t ink,
                      std::uint32_t paper) {
  // A pixel of neither colour becomes '?', which glyph_text never produces, so a wrong colour
  // fails the comparison and shows where it is.
  std::string text;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t p = picture.pixels[(row * 8 + y) * picture.width + column * 8 + x];
      text += p == ink ? '#' : p == paper ? '.' : '?';
    }
    text += '\n';
  }
  return text;
}

// Gives the font's glyph in the same form as cell_text, so that the two strings compare directly.
// Each row is one byte with its leftmost pixel in bit 7, hence 0x80 >> x.
std::string glyph_text(unsigned char code) {
  std::string text;
  const std::uint8_t* rows = pc::glyph(code);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) text += (rows[y] & (0x80 >> x)) ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST_F(VideoModes, ACharacterWrittenAtB800AfterMClosegraphShowsOnTheTextScreen) {
  m_grafica();
  m_closegraph();
  // Top left: 'A', yellow on blue. Bottom right of the 40x25 screen: 'z', white on red.
  m_putmem(0xB800, 0, 'A');
  // A text cell is two bytes, the character and then its attribute, with paper in the high half
  // and ink in the low: 1Eh is ink 14 on paper 1, and 4Fh below is ink 15 on paper 4.
  m_putmem(0xB800, 1, 0x1E);
  // Row 24, column 39 is cell 999, so its character is at byte 1998 and its attribute at 1999.
  const unsigned last = (24 * 40 + 39) * 2;
  m_putmem(0xB800, last, 'z');
  m_putmem(0xB800, last + 1, 0x4F);

  pc::Picture picture;
  pc::render_frame(machine().capture_frame(), picture);
  ASSERT_EQ(picture.width, 320) << "40 columns of 8 pixels";
  ASSERT_EQ(picture.height, 200);
  const pc::Dac& dac = machine().video.dac;
  // The DAC holds three bytes a colour, so ink 14 starts at byte 42 and paper 1 at byte 3.
  EXPECT_EQ(cell_text(picture, 0, 0, pc::dac_pixel(&dac[3 * 14]), pc::dac_pixel(&dac[3 * 1])),
            glyph_text('A'));
  EXPECT_EQ(cell_text(picture, 39, 24, pc::dac_pixel(&dac[3 * 15]), pc::dac_pixel(&dac[3 * 4])),
            glyph_text('z'));
  // A cell left alone is blank: grey on black.
  EXPECT_EQ(cell_text(picture, 1, 0, pc::dac_pixel(&dac[3 * 7]), pc::dac_pixel(&dac[0])),
            glyph_text(' '));
}

// ---- reading pixels ---------------------------------------------------------------------

class PixelRead : public MachineTest {
 protected:
  // The override replaces the base's set-up, so that is called by hand, and before m_grafica
  // changes the machine's mode.
  void SetUp() override {
    MachineTest::SetUp();
    m_grafica();
  }
};

TEST_F(PixelRead, ReadsTheByteAtTheSixteenBitOffset) {
  // The same 16-bit offset as for writing: (0, -1) gives -320, which wraps to 65216, and (-32768,
  // -32768) wraps to 32768.
  struct Case {
    int x, y;
    unsigned offset;
  } cases[] = {
      {0, 0, 0},
      {319, 199, 63999},
      {320, 0, 320},
      {0, 1, 320},
      {-1, 1, 319},
      {319, 0, 319},
      {0, 205, 64},
      {64, 0, 64},
      {0, 200, 64000},
      {0, -1, 65216},
      {-1, 0, 65535},
      {32767, 32767, 32767 * 321 % 65536},
      {-32768, -32768, 32768},
  };
  for (const Case& c : cases) {
    // With the rest of the window zero, only the expected offset can answer 200; a read from
    // elsewhere gives 0.
    std::memset(pc::vga_window(), 0, pc::kVgaWindowSize);
    pc::vga_window()[c.offset] = 200;
    EXPECT_EQ(m_getpixel(c.x, c.y), 200) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST_F(PixelRead, AColourAbove127ReadsBackUnsigned) {
  // The values stand on both sides of the sign bit: through a signed char 200 would come back as
  // -56 and 255 as -1.
  for (int colour : {0, 1, 127, 128, 200, 255}) {
    m_putpixel(17, 42, static_cast<unsigned char>(colour));
    EXPECT_EQ(m_getpixel(17, 42), colour);
  }
}

// ---- memory by segment and offset -------------------------------------------------------

class Memory : public MachineTest {
 protected:
  // The bytes from segment:offset on, offsets wrapping within the segment.
  static std::vector<int> bytes(std::uint16_t segment, std::uint16_t offset, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
      out.push_back(m_getmem(segment, static_cast<std::uint16_t>(offset + i)));
    return out;
  }
  // The offset is cut to 16 bits for each byte, as in bytes(): two values stored from FFFFh go to
  // FFFFh and then to 0 of the same segment.
  static void store(std::uint16_t segment, std::uint16_t offset, const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
      m_putmem(segment, static_cast<std::uint16_t>(offset + i),
               static_cast<unsigned char>(values[i]));
  }
};

TEST_F(Memory, AByteReadsBackFromEveryPairThatNamesIt) {
  // A pair names the byte at segment * 16 + offset: 1234h:0010h and 1235h:0000h are both 12350h.
  // The sum is not cut to 20 bits, so FFFFh:FFFFh is 10FFEFh.
  struct Case {
    unsigned segment, offset, alias_segment, alias_offset;
  } cases[] = {
      {0x1234, 0x0010, 0x1235, 0x0000}, {0x0000, 0x0010, 0x0001, 0x0000},
      {0xA000, 0xFFFF, 0xAFFF, 0x000F}, {0xFFFE, 0x0010, 0xFFFF, 0x0000},
      {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},  // the highest byte there is
  };
  unsigned char value = 1;
  for (const Case& c : cases) {
    m_putmem(c.segment, c.offset, value);
    EXPECT_EQ(m_getmem(c.segment, c.offset), value);
    EXPECT_EQ(m_getmem(c.alias_segment, c.alias_offset), value)
        << std::hex << c.segment << ":" << c.offset;
    // The value differs from case to case (1, 53, 209, 165, 33), so one left over from an earlier
    // case cannot pass for the new one.
    value = static_cast<unsigned char>(value * 3 + 50);
  }
}

TEST_F(Memory, PutmemAtTheFrameBufferIsAPixel) {
  m_grafica();
  m_putmem(0xA000, 5 * 320 + 7, 200);
  EXPECT_EQ(m_getpixel(7, 5), 200);
}

TEST_F(Memory, ArgumentsKeepTheirLow16Bits) {
  // 1FFFFh and 3FFFFh both lose their upper bits, so the byte goes to FFFFh:FFFFh, and the two
  // reads name it once plainly and once with other upper bits.
  m_putmem(0x1FFFF, 0x3FFFF, 77);
  EXPECT_EQ(m_getmem(0xFFFF, 0xFFFF), 77);
  EXPECT_EQ(m_getmem(0x2FFFF, 0x1FFFF), 77);
}

TEST_F(Memory, MovmemCopiesWordsThenTheOddByteAndNothingElse) {
  // EEh marks bytes the copy must not touch. A length of 5 is two words and then one byte, so the
  // sixth byte stays EEh; a length of 0 copies nothing.
  struct Case {
    unsigned lunghezza;
    std::vector<int> destination;
  } cases[] = {
      {0, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {1, {0x01, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {2, {0x01, 0x02, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {5, {0x01, 0x02, 0x03, 0x04, 0x05, 0xEE, 0xEE}},
      {6, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE}},
  };
  for (const Case& c : cases) {
    store(0x3000, 0x100, {1, 2, 3, 4, 5, 6, 7});
    store(0x4000, 0x200, std::vector<int>(7, 0xEE));
    m_putmem(0x4000, 0x1FF, 0xEE);
    m_movmem(0x3000, 0x100, 0x4000, 0x200, c.lunghezza);
    EXPECT_EQ(bytes(0x4000, 0x200, 7), c.destination) << c.lunghezza << " bytes";
    EXPECT_EQ(m_getmem(0x4000, 0x1FF), 0xEE) << "nothing before the destination";
    EXPECT_EQ(bytes(0x3000, 0x100, 7), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}))
        << "the source is left alone";
  }
}

TEST_F(Memory, OverlappingCopiesFollowTheWordSteps) {
  const std::vector<int> start = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  // Tracing 0 to 1, length 6: the word 11 22 goes to offsets 1 and 2, then 22 44 to 3 and 4, then
  // 44 66 to 5 and 6. Each word is read whole before it is written. A byte loop would spread 11
  // throughout, and memmove would give 11 11 22 33 44 55 66 88.
  struct Case {
    unsigned from, to, lunghezza;
    std::vector<int> result;
  } cases[] = {
      // Each step reads the word the step before has just written.
      {0, 2, 6, {0x11, 0x22, 0x11, 0x22, 0x11, 0x22, 0x11, 0x22}},
      {2, 0, 6, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x77, 0x88}},
      // One byte apart: a word copy, neither a byte loop nor a move that minds overlap.
      {0, 1, 6, {0x11, 0x11, 0x22, 0x22, 0x44, 0x44, 0x66, 0x88}},
      {0, 0, 8, start},
  };
  for (const Case& c : cases) {
    // The copy overwrites its own source, so the bytes are laid out afresh for each case.
    store(0x5000, 0, start);
    m_movmem(0x5000, c.from, 0x5000, c.to, c.lunghezza);
    EXPECT_EQ(bytes(0x5000, 0, 8), c.result) << c.from << " to " << c.to;
  }
}

TEST_F(Memory, OverlapThroughAliasedSegmentsIsTheSameCopy) {
  // 5000h:0002 and 5000h:0000 named as 5000h:0002 and 4FFFh:0010.
  store(0x5000, 0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
  // 4FFFh:0012h is 50002h, the same byte as 5000h:0002h. The result must equal that of the 0 to 2
  // case above, although the segments differ and the offsets alone do not show how near the two
  // ranges are.
  m_movmem(0x5000, 0, 0x4FFF, 0x12, 6);
  EXPECT_EQ(bytes(0x5000, 0, 8),
            (std::vector<int>{0x11, 0x22, 0x11, 0x22, 0x11, 0x22, 0x11, 0x22}));
}

TEST_F(Memory, ACopyPastTheEndOfItsSegmentWrapsWithinIt) {
  // The source runs from 2000h:FFFE over the segment's end to 2000h:0002.
  store(0x2000, 0xFFFE, {1, 2});
  store(0x2000, 0x0000, {3, 4, 5});
  store(0x3000, 0x0000, {0xDD, 0xDD, 0xDD});  // what lies linearly after the segment
  // The five bytes are a word at FFFEh, a word at 0 and the odd byte at 2. A copy running on
  // linearly would enter 3000h:0000h and bring DDh after the first two.
  m_movmem(0x2000, 0xFFFE, 0x6000, 0x0010, 5);
  EXPECT_EQ(bytes(0x6000, 0x0010, 5), (std::vector<int>{1, 2, 3, 4, 5}));

  // A word at FFFFh: its high byte is offset 0 of the same segment, on both sides.
  store(0x7FFF, 0x0000, {0xAA, 0xAA, 0xAA});  // linearly after 6FFFh:FFFF
  // Source and destination both start at FFFFh, so the first word is split on each side: 2 goes to
  // FFFFh and 3 to offset 0. The next word, 4 and 5, follows at offsets 1 and 2.
  m_movmem(0x2000, 0xFFFF, 0x6FFF, 0xFFFF, 4);
  EXPECT_EQ(bytes(0x6FFF, 0xFFFF, 4), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(m_getmem(0x6FFF, 0x0000), 3) << "the word's high byte wrapped";
  EXPECT_EQ(bytes(0x7FFF, 0x0000, 3), (std::vector<int>{0xAA, 0xAA, 0xAA}));
}

TEST_F(Memory, TheLongestCopyIntoTheHighestSegmentStaysInMemory) {
  // Adding off / 256 makes the pattern differ from one 256-byte page to the next, so a copy
  // displaced by a whole page would show.
  for (unsigned off = 0; off < 0x10000; ++off)
    m_putmem(0x1000, off, static_cast<unsigned char>(off * 7 + off / 256));
  // FFFFh bytes are 32767 words and one byte. The words fill offsets 2 to FFFFh, the last of them
  // from source FFFCh. Without the wrap the odd byte would go to 10FFF0h, one past the highest
  // address a pair can name.
  m_movmem(0x1000, 0, 0xFFFF, 2, 0xFFFF);
  // Offsets 2 to FFFFh, then the odd byte wraps to FFFF:0000.
  EXPECT_EQ(m_getmem(0xFFFF, 2), m_getmem(0x1000, 0));
  EXPECT_EQ(m_getmem(0xFFFF, 0xFFFF), m_getmem(0x1000, 0xFFFD));
  EXPECT_EQ(m_getmem(0xFFFF, 0x0000), m_getmem(0x1000, 0xFFFE));
  EXPECT_EQ(m_getmem(0xFFFF, 0x0001), 0) << "the one byte not reached";
}

}  // namespace
