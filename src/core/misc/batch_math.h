// exp, log, quotients and polynomials of many numbers at once, in double precision, with the widest
// vectors the processor has (chosen when the program runs: SSE4, AVX2 or
// AVX-512 on x86-64, plain code elsewhere). Each result lies within a few
// units in the last place of double precision of std::exp's or std::log's,
// so that a value rounded to single precision afterwards is the same but in
// rare ties. Numbers outside the vector code's range (a log of 0 or below, of
// a subnormal, of infinity or NaN; an exp that overflows or underflows) go to
// std::exp and std::log, which give them their infinities, zeros and NaNs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vexal {

// out[i] = e^in[i] for each i; `out` has in's size and may be `in` itself.
void ExpEach(std::span<const double> in, std::span<double> out);
// out[i] = ln in[i] for each i; `out` has in's size and may be `in` itself.
void LogEach(std::span<const double> in, std::span<double> out);

// out[i] = c0 + c1·x + c2·x·x + c3·x·x·x at x = x[i], the coefficients c
// (c0..c3), rounded to single precision (and held in double): the same bits
// as that scalar expression in double precision, each product and sum
// rounded on its own, left to right.
void SinglePolynomialEach(std::span<const double> x, const std::array<double, 4>& c, std::span<double> out);

// The same with the coefficients of x[i] sets[which[i]] (c0..c3), each
// which[i] an index into `sets`.
void SinglePolynomialEach(std::span<const double> x, std::span<const std::array<double, 4>> sets,
                          std::span<const int32_t> which, std::span<double> out);

// Whether every x[i] lies within [from, to] (none is NaN).
bool AllWithin(std::span<const float> x, float from, float to);

// out[i] = numerator / x[i], as the scalar division gives it; `out` has x's
// size and may be `x` itself.
void QuotientEach(double numerator, std::span<const double> x, std::span<double> out);

// out[i] = the number of bounds b for which !(x[i] >= b): those above x[i],
// or all of them where x[i] is NaN; `out` has x's size.
void CountBelowEach(std::span<const float> x, std::span<const float> bounds, std::span<int32_t> out);

// The vector instruction set in use, for benchmarks and reports ("AVX3" is
// AVX-512), and the number of doubles in one vector.
const char* BatchMathTarget();
int BatchMathLanes();

}  // namespace vexal
