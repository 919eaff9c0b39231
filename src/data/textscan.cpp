/*
 * Finds non-ASCII bytes and line ends many bytes at a time. AsciiEnd narrows its steps from 64
 * bytes to 8 to 1 as it nears the byte it looks for. EndsIn gives LineEndSearch::From a mask of
 * one block, bit k standing for byte k, and builds the same mask whether it goes by AVX2, SSE2 or
 * single bytes.
 */
#include "textscan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the build does not assume AVX2 but the processor may have it, the
// line ends of a whole block are searched 32 bytes at a time when it does.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__AVX2__)
#include <immintrin.h>
#define FL_LINE_ENDS_AVX2 1
#endif

#include <atomic>

namespace fl {
namespace {

// Relaxed order is enough: the flag guards no other data, and both paths give the same mask.
std::atomic<bool> WideAllowed{true};

#if defined(FL_LINE_ENDS_AVX2)
bool HasAvx2()
{
    // The processor is asked once, on the first call; the setting is read anew each time.
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has && WideAllowed.load(std::memory_order_relaxed);
}

// Compiled for AVX2 whatever the rest of the build assumes, so it may run only after HasAvx2 says
// yes. Reads all 64 bytes at p.
__attribute__((target("avx2"))) std::uint64_t LineEndsIn64(const char *p)
{
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
    // Unsigned, or a match at byte 31 would extend its sign over the upper half.
    const auto lowEnds = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, lf))));
    const auto highEnds = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, lf))));
    return lowEnds | std::uint64_t(highEnds) << 32;
}
#endif

} // namespace

bool AllowWideLineEndSearch(bool allowed) { return WideAllowed.exchange(allowed); }

const unsigned char *AsciiEnd(const unsigned char *p, const unsigned char *end)
{
#if defined(__SSE2__)
    while (end - p >= 64) {
        const auto *q = reinterpret_cast<const __m128i *>(p);
        // The OR has a top bit set exactly when one of the 64 bytes has.
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                         _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
        if (_mm_movemask_epi8(any) != 0)
            break;
        p += 64;
    }
#endif
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
        p += 8;
    }
    // At most seven ASCII bytes are left to pass here.
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

std::uint64_t LineEndSearch::EndsIn(std::size_t base) const
{
    const char *p = bytes_.data() + base;
    // Base must lie below the size, as From ensures, or the subtraction would wrap.
    const std::size_t n = std::min(Block, bytes_.size() - base);
#if defined(FL_LINE_ENDS_AVX2)
    if (n == Block && HasAvx2())
        return LineEndsIn64(p);
#endif
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const auto endsIn16 = [&](const char *at) -> std::uint64_t {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chars, cr), _mm_cmpeq_epi8(chars, lf))));
    };
    std::uint64_t ends = 0;
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16)
        ends |= endsIn16(p + k) << k;
    // With n = 37, k stops at 32 and five bytes are copied; the zeros after them match neither CR
    // nor LF, so no bit from 37 up is set.
    if (k < n) {
        // The last bytes, copied so that nothing beyond them is read.
        char last[16] = {};
        std::memcpy(last, p + k, n - k);
        ends |= endsIn16(last) << k;
    }
    return ends;
#else
    std::uint64_t ends = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (p[k] == '\r' || p[k] == '\n')
            ends |= std::uint64_t(1) << k;
    }
    return ends;
#endif
}

} // namespace fl
