// Conversions and Calculate, beside the standard library's formatting floor.
#include "input/ScalingData.hpp"
#include "platform/Numerics.hpp"

#include <benchmark/benchmark.h>

#include <charconv>

namespace {

void BM_ParseFloat(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(halvane::ParseFloat("  10.368 "));
}
BENCHMARK(BM_ParseFloat);

void BM_FormatFixed(benchmark::State& state)
{
    long double value = 0.16635235L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(halvane::FormatFixed(value, 6, 4));
    }
}
BENCHMARK(BM_FormatFixed);

// The floor: one conversion of the same value to 18 significant digits.
void BM_ToChars18Digits(benchmark::State& state)
{
    long double value = 0.16635235L;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ToChars18Digits);

void BM_Calculate(benchmark::State& state)
{
    const halvane::FieldNumbers numbers{10.368L, 2.4L, 5.0L, 0.5L, 12.7L, 12.7L};
    for (auto _ : state)
        benchmark::DoNotOptimize(halvane::Calculate(numbers, {true, true, false}));
}
BENCHMARK(BM_Calculate);

}  // namespace
