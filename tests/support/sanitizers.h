// MODE13_ADDRESS_SANITIZER is defined when the tests are built with AddressSanitizer, whose
// shadow memory makes a process's resident size no measure of the program's own.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define MODE13_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MODE13_ADDRESS_SANITIZER 1
#endif
#endif
