// SPDX-License-Identifier: MIT
// error: Either<L, R> needs default-constructible alternatives
#include <sized/Either.hpp>

#ifndef VALID
struct NoDefault {
  explicit NoDefault(int) {}
};
auto misuse() { return sized::Either<NoDefault, int>(sized::undefinedValue); }
#else
struct NoDefault {
  explicit NoDefault(int) {}
};
auto misuse() { return sized::Either<int, int>(sized::undefinedValue); }
#endif
