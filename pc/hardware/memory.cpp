/*
 * Defines the machine's memory, zeroed at start and 64-byte aligned.
 */
#include "pc/hardware/memory.h"

namespace pc {

alignas(64) std::uint8_t memory[kMemorySize];

}  // namespace pc
