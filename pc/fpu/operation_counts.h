// The operations of the FPU's type, counted while the machine keeps a period PC's pace, so
// that each is charged what it cost on that PC's coprocessor. Unpaced, an operation costs
// one well-predicted branch for this.
#pragma once

#include <cstdint>

namespace pc {

enum class FpuOperation : std::uint8_t {
  load,      // a float, double or int into an extended value (FLD, FILD)
  store,     // an extended value stored as a double (FST)
  add,       // a sum or a difference (FADD, FSUB)
  multiply,  // FMUL
  divide,    // FDIV
  compare,   // FCOM
};
inline constexpr int kFpuOperations = 6;

struct FpuOperationCounts {
  bool counting = false;
  std::uint64_t count[kFpuOperations] = {};
};

// The program's thread's counts: the machine turns counting on and takes the counts at its
// entry points.
inline FpuOperationCounts fpu_operations;

[[gnu::always_inline]] inline void count_fpu_operation(FpuOperation operation) {
  if (__builtin_expect(fpu_operations.counting, 0))
    ++fpu_operations.count[static_cast<int>(operation)];
}

}  // namespace pc
