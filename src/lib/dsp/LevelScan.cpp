/*
 * Answers whether one or two rows of floats hold a magnitude pattern of at least lvl_bits. On
 * x86-64 both LevelScan methods first run a vector scan, picked by KernelIsa, which reports a hit
 * through loud_flag and returns the index where it stopped. The plain loop then takes the samples
 * from that index on, or the whole block on other processors.
 */
#include "dsp/LevelScan.h"

#include "dsp/KernelIsa.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

namespace
{

constexpr int32_t MAGNITUDE_MASK = LevelScan::MAGNITUDE_MASK;

// Or-s the comparisons together without leaving early, and gives false for an empty range, so a
// caller can pass a tail of zero samples.
bool reaches_plain(const float data[], long nbr_spl, int32_t lvl_bits)
{
	int32_t loud = 0;
	for (long i = 0; i < nbr_spl; ++i)
	{
		loud |= int32_t((std::bit_cast<int32_t>(data[i]) & MAGNITUDE_MASK) >= lvl_bits);
	}
	return loud != 0;
}

#if defined(__x86_64__)

// Four vectors a round, their comparison masks or-ed together: the
// magnitudes are below 2^31 as integers, so a signed comparison orders them.
inline __m128i above_sse2(const float* p, __m128i mask, __m128i below)
{
	return _mm_cmpgt_epi32(_mm_and_si128(_mm_castps_si128(_mm_loadu_ps(p)), mask), below);
}

// Covers whole vectors only: of 45 samples, 32 go in rounds of 16 and 12 in fours, and the
// returned 44 leaves one for the caller.
long reaches_sse2(const float data[], long nbr_spl, int32_t lvl_bits, bool& loud_flag)
{
	const __m128i mask = _mm_set1_epi32(MAGNITUDE_MASK);
	// The vector compare is a strict greater-than, so the level is lowered by one: for 1.0,
	// 0x3F800000 becomes 0x3F7FFFFF, and a sample of -1.0, masked to 0x3F800000, counts as
	// reaching it.
	const __m128i below = _mm_set1_epi32(lvl_bits - 1);
	__m128i loud = _mm_setzero_si128();
	long k = 0;
	for (; k + 16 <= nbr_spl; k += 16)
	{
		const __m128i a = _mm_or_si128(above_sse2(data + k, mask, below), above_sse2(data + k + 4, mask, below));
		const __m128i b = _mm_or_si128(above_sse2(data + k + 8, mask, below), above_sse2(data + k + 12, mask, below));
		loud = _mm_or_si128(loud, _mm_or_si128(a, b));
	}
	for (; k + 4 <= nbr_spl; k += 4)
	{
		loud = _mm_or_si128(loud, above_sse2(data + k, mask, below));
	}
	loud_flag = (_mm_movemask_epi8(loud) != 0);
	return k;
}

PLX_TARGET_AVX2 inline __m256i above_avx2(const float* p, __m256i mask, __m256i below)
{
	return _mm256_cmpgt_epi32(_mm256_and_si256(_mm256_castps_si256(_mm256_loadu_ps(p)), mask), below);
}

PLX_TARGET_AVX2 long reaches_avx2(const float data[], long nbr_spl, int32_t lvl_bits, bool& loud_flag)
{
	const __m256i mask = _mm256_set1_epi32(MAGNITUDE_MASK);
	const __m256i below = _mm256_set1_epi32(lvl_bits - 1);
	__m256i loud = _mm256_setzero_si256();
	// A block with sound mostly shows it in its first vector: the rest of
	// the scan is then not needed.
	if (nbr_spl >= 8)
	{
		loud = above_avx2(data, mask, below);
		// testz gives 1 when no bit is set, so the branch is taken when at least one of the eight
		// lanes reaches the level.
		if (! _mm256_testz_si256(loud, loud))
		{
			loud_flag = true;
			// The caller returns on loud_flag before it uses this count.
			return 8;
		}
	}
	// Starts at 0 again: the first vector is compared twice, which changes nothing in the or-ed
	// result.
	long k = 0;
	for (; k + 32 <= nbr_spl; k += 32)
	{
		const __m256i a = _mm256_or_si256(above_avx2(data + k, mask, below), above_avx2(data + k + 8, mask, below));
		const __m256i b = _mm256_or_si256(above_avx2(data + k + 16, mask, below), above_avx2(data + k + 24, mask, below));
		loud = _mm256_or_si256(loud, _mm256_or_si256(a, b));
	}
	for (; k + 8 <= nbr_spl; k += 8)
	{
		loud = _mm256_or_si256(loud, above_avx2(data + k, mask, below));
	}
	loud_flag = (_mm256_movemask_epi8(loud) != 0);
	return k;
}

// Both rows, two vectors of each a round.
long reaches_either_sse2(const float a[], const float b[], long nbr_spl, int32_t lvl_bits, bool& loud_flag)
{
	const __m128i mask = _mm_set1_epi32(MAGNITUDE_MASK);
	const __m128i below = _mm_set1_epi32(lvl_bits - 1);
	__m128i loud = _mm_setzero_si128();
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		const __m128i x = _mm_or_si128(above_sse2(a + k, mask, below), above_sse2(a + k + 4, mask, below));
		const __m128i y = _mm_or_si128(above_sse2(b + k, mask, below), above_sse2(b + k + 4, mask, below));
		loud = _mm_or_si128(loud, _mm_or_si128(x, y));
	}
	for (; k + 4 <= nbr_spl; k += 4)
	{
		loud = _mm_or_si128(loud, _mm_or_si128(above_sse2(a + k, mask, below), above_sse2(b + k, mask, below)));
	}
	loud_flag = (_mm_movemask_epi8(loud) != 0);
	return k;
}

// Takes both rows at the same index, so one returned count holds for a and b: 45 samples leave 40
// done and five in each row for the plain loop.
PLX_TARGET_AVX2 long reaches_either_avx2(const float a[], const float b[], long nbr_spl, int32_t lvl_bits, bool& loud_flag)
{
	const __m256i mask = _mm256_set1_epi32(MAGNITUDE_MASK);
	const __m256i below = _mm256_set1_epi32(lvl_bits - 1);
	__m256i loud = _mm256_setzero_si256();
	long k = 0;
	for (; k + 16 <= nbr_spl; k += 16)
	{
		const __m256i x = _mm256_or_si256(above_avx2(a + k, mask, below), above_avx2(a + k + 8, mask, below));
		const __m256i y = _mm256_or_si256(above_avx2(b + k, mask, below), above_avx2(b + k + 8, mask, below));
		loud = _mm256_or_si256(loud, _mm256_or_si256(x, y));
	}
	for (; k + 8 <= nbr_spl; k += 8)
	{
		loud = _mm256_or_si256(loud, _mm256_or_si256(above_avx2(a + k, mask, below), above_avx2(b + k, mask, below)));
	}
	loud_flag = (_mm256_movemask_epi8(loud) != 0);
	return k;
}

#endif

}  // namespace

bool LevelScan::reaches_bits(const float data[], long nbr_spl, int32_t lvl_bits)
{
	long k = 0;
#if defined(__x86_64__)
	bool loud_flag = false;
	k = KernelIsa::is_avx2()
		? reaches_avx2(data, nbr_spl, lvl_bits, loud_flag)
		: reaches_sse2(data, nbr_spl, lvl_bits, loud_flag);
	if (loud_flag)
	{
		return true;
	}
#endif
	// After a vector scan at most seven samples remain with AVX2 and three with SSE2.
	return reaches_plain(data + k, nbr_spl - k, lvl_bits);
}

bool LevelScan::reaches_bits_either(const float a[], const float b[], long nbr_spl, int32_t lvl_bits)
{
	long k = 0;
#if defined(__x86_64__)
	bool loud_flag = false;
	k = KernelIsa::is_avx2()
		? reaches_either_avx2(a, b, nbr_spl, lvl_bits, loud_flag)
		: reaches_either_sse2(a, b, nbr_spl, lvl_bits, loud_flag);
	if (loud_flag)
	{
		return true;
	}
#endif
	// Row b's tail is read only when row a's tail stays below the level.
	return reaches_plain(a + k, nbr_spl - k, lvl_bits) || reaches_plain(b + k, nbr_spl - k, lvl_bits);
}

}  // namespace dsp
