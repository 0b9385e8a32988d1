#pragma once

// The row kernels behind argbToSitedI420: each converts one pair of pixel rows into two luma rows and one row
// of colour samples. Internal to the colour conversion (and its tests).

#include <cstdint>

namespace orvane::colour {

// BT.601 studio-range colour coefficients for a sum of 8 pixels ([1 2 1] × [1 1]), in 1/65536:
// U = 128 + (-37.797 R - 74.203 G + 112 B) / 255, V = 128 + (112 R - 93.786 G - 18.214 B) / 255.
constexpr double kScale = 65536.0 / 255.0 / 8.0;
constexpr int kUr = int(-37.797 * kScale - 0.5), kUg = int(-74.203 * kScale - 0.5),
              kUb = int(112.0 * kScale + 0.5);
constexpr int kVr = int(112.0 * kScale + 0.5), kVg = int(-93.786 * kScale - 0.5),
              kVb = int(-18.214 * kScale - 0.5);
constexpr int kOffset = (128 << 16) + (1 << 15);

// Luma, Y = 16 + (65.481 R + 128.553 G + 24.966 B) / 255, in 1/32768 (white comes out 235, black 16).
constexpr double kLumaScale = 32768.0 / 255.0;
constexpr int kYr = int(65.481 * kLumaScale + 0.5), kYg = int(128.553 * kLumaScale + 0.5),
              kYb = int(24.966 * kLumaScale + 0.5);
constexpr int kLumaOffset = (16 << 15) + (1 << 14);

// Rows `argb` and `argb + argbStride` (width pixels, even) into luma rows `y` and `y + yStride` and width / 2
// colour samples in `u` and `v`. `ahead`: the next row pair (same stride), fetched from memory meanwhile;
// null for none.
using RowPairKernel = void (*)(const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y,
                               int yStride, std::uint8_t* u, std::uint8_t* v, const std::uint8_t* ahead);

// Plain C++ with 15-bit luma; from pixel `from` (even) on, the pixels before it are only read as the colour
// filter's left neighbour. The AVX2 kernel's reference and its tail.
void rowPairExact(const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y, int yStride,
                  std::uint8_t* u, std::uint8_t* v, int from = 0);
void rowPairAvx2(const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y, int yStride,
                 std::uint8_t* u, std::uint8_t* v, const std::uint8_t* ahead);
// Luma with libyuv, colour with SSE2: processors without AVX2.
void rowPairSse2(const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y, int yStride,
                 std::uint8_t* u, std::uint8_t* v, const std::uint8_t* ahead);

bool hasAvx2();

} // namespace orvane::colour
