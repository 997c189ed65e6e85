// The four operations of arithmetic by number, so that a table of cases can name them and
// the same case can run on two types side by side.
#pragma once

namespace mode13_test {

// 0 adds, 1 subtracts, 2 multiplies and any other number divides.
template <typename A, typename B>
auto apply(int operation, const A& a, const B& b) {
  switch (operation) {
    case 0:
      return a + b;
    case 1:
      return a - b;
    case 2:
      return a * b;
    default:
      return a / b;
  }
}

}  // namespace mode13_test
