// The floor of bench/side_by_side.sh: one sample voice written by hand for
// AVX2, eight frames a turn, doing what any sample player's voice must do and
// nothing else: cubic Hermite interpolation of a 16-bit looped sample at a
// pitch ratio, a gain ramp for the envelope and a panned mix into the two
// output rows. Timed as the render host times the plug-in: the monotonic
// clock around each block's call.
//   voice_floor SECONDS [BLOCK]
// The voice itself is the function render_voice, which the callgrind runs
// collect alone.

#include <immintrin.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

constexpr double RATE = 44100;
constexpr int LOOP_LEN = 1 << 15;
// Past the loop's end, its start again: a block that runs over reads on.
constexpr int PAD = 4096;

double mono_s()
{
	timespec ts {};
	::clock_gettime(CLOCK_MONOTONIC, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Voice
{
	const int16_t* spl;
	// Read position of eight frames in a row: whole part and fraction.
	alignas(32) int idx[8];
	alignas(32) float frac[8];
	int step_int8;
	float step_frac8;
	float gain;
	float gain_mul;
	float pan_l;
	float pan_r;
};

// As the render host's: a call over this many times the median was mostly
// another process's turn on the shared core, and counts at the median.
constexpr double OUTLIER_RATIO = 10;

}  // namespace

__attribute__((target("avx2,fma"), noinline)) static void render_voice(Voice& v, float* out_l, float* out_r, int nbr_spl)
{
	const __m256i step_i = _mm256_set1_epi32(v.step_int8);
	const __m256 step_f = _mm256_set1_ps(v.step_frac8);
	const float g_end = v.gain * v.gain_mul;
	const __m256 g_step = _mm256_set1_ps((g_end - v.gain) * 8 / float(nbr_spl));
	__m256 g = _mm256_add_ps(_mm256_set1_ps(v.gain),
		_mm256_mul_ps(_mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_ps((g_end - v.gain) / float(nbr_spl))));
	const __m256 pl = _mm256_set1_ps(v.pan_l);
	const __m256 pr = _mm256_set1_ps(v.pan_r);
	const __m256 half = _mm256_set1_ps(0.5f);
	const __m256 one_half = _mm256_set1_ps(1.5f);
	const __m256 two = _mm256_set1_ps(2.0f);
	const __m256 two_half = _mm256_set1_ps(2.5f);
	const __m256 one = _mm256_set1_ps(1.0f);
	const int* base = reinterpret_cast<const int*>(v.spl);
	__m256i idx = _mm256_load_si256(reinterpret_cast<const __m256i*>(v.idx));
	__m256 frac = _mm256_load_ps(v.frac);
	for (int j = 0; j < nbr_spl; j += 8)
	{
		// Two 32-bit reads a frame hold the four neighbours.
		const __m256i w0 = _mm256_i32gather_epi32(base, idx, 2);
		const __m256i w1 = _mm256_i32gather_epi32(base + 1, idx, 2);
		const __m256 xm1 = _mm256_cvtepi32_ps(_mm256_srai_epi32(_mm256_slli_epi32(w0, 16), 16));
		const __m256 x0 = _mm256_cvtepi32_ps(_mm256_srai_epi32(w0, 16));
		const __m256 x1 = _mm256_cvtepi32_ps(_mm256_srai_epi32(_mm256_slli_epi32(w1, 16), 16));
		const __m256 x2 = _mm256_cvtepi32_ps(_mm256_srai_epi32(w1, 16));
		const __m256 c1 = _mm256_mul_ps(half, _mm256_sub_ps(x1, xm1));
		const __m256 c2 = _mm256_fmadd_ps(two, x1, _mm256_fnmadd_ps(two_half, x0, _mm256_fnmadd_ps(half, x2, xm1)));
		const __m256 c3 = _mm256_fmadd_ps(half, _mm256_sub_ps(x2, xm1), _mm256_mul_ps(one_half, _mm256_sub_ps(x0, x1)));
		const __m256 y = _mm256_fmadd_ps(_mm256_fmadd_ps(_mm256_fmadd_ps(c3, frac, c2), frac, c1), frac, x0);
		const __m256 a = _mm256_mul_ps(y, g);
		_mm256_storeu_ps(out_l + j, _mm256_fmadd_ps(a, pl, _mm256_loadu_ps(out_l + j)));
		_mm256_storeu_ps(out_r + j, _mm256_fmadd_ps(a, pr, _mm256_loadu_ps(out_r + j)));
		g = _mm256_add_ps(g, g_step);
		// Next position: the fraction's carry moves the whole part.
		frac = _mm256_add_ps(frac, step_f);
		const __m256 carry = _mm256_cmp_ps(frac, one, _CMP_GE_OQ);
		frac = _mm256_sub_ps(frac, _mm256_and_ps(carry, one));
		idx = _mm256_sub_epi32(_mm256_add_epi32(idx, step_i), _mm256_castps_si256(carry));
	}
	// The loop, once a block.
	const int first = _mm256_extract_epi32(idx, 0);
	if (first >= LOOP_LEN)
	{
		idx = _mm256_sub_epi32(idx, _mm256_set1_epi32(LOOP_LEN));
	}
	_mm256_store_si256(reinterpret_cast<__m256i*>(v.idx), idx);
	_mm256_store_ps(v.frac, frac);
	v.gain = g_end;
}

extern "C" __attribute__((noinline)) double render_blocks(Voice& v, long nbr_frames, int block, float* left, float* right, std::vector<double>& calls)
{
	double sum = 0;
	for (long pos = 0; pos < nbr_frames; pos += block)
	{
		const double t0 = mono_s();
		std::fill(left, left + block, 0.0f);
		std::fill(right, right + block, 0.0f);
		render_voice(v, left, right, block);
		calls.push_back(mono_s() - t0);
		sum += double(left[0]) + double(right[block - 1]);
	}
	return sum;
}

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: voice_floor SECONDS [BLOCK]\n");
		return 1;
	}
	const double seconds = std::atof(argv[1]);
	const int block = std::max(8, (argc > 2) ? std::atoi(argv[2]) / 8 * 8 : 64);
	if (! __builtin_cpu_supports("avx2") || ! __builtin_cpu_supports("fma"))
	{
		std::fprintf(stderr, "voice_floor: needs AVX2 and FMA\n");
		return 2;
	}
	// A band-limited saw, looped, with the loop's start again after its end.
	std::vector<int16_t> spl(size_t(LOOP_LEN + PAD));
	for (size_t i = 0; i < spl.size(); ++i)
	{
		const double ph = double(i % LOOP_LEN) / LOOP_LEN * 2 * M_PI * 64;
		double s = 0;
		for (int h = 1; h <= 16; ++h)
		{
			s += std::sin(ph * h) / h;
		}
		spl[i] = int16_t(std::lround(s * 12000));
	}
	// Key 60 of a sample at key 55: a ratio of 2^(5/12), eight frames a turn.
	const double step = std::pow(2.0, 5.0 / 12.0);
	Voice v {};
	v.spl = spl.data() + 1;
	for (int k = 0; k < 8; ++k)
	{
		const double p = step * k;
		v.idx[k] = int(std::floor(p));
		v.frac[k] = float(p - std::floor(p));
	}
	v.step_int8 = int(std::floor(step * 8));
	v.step_frac8 = float(step * 8 - std::floor(step * 8));
	v.gain = 1.0f / 32768;
	v.gain_mul = 0.99999f;
	v.pan_l = 0.7f;
	v.pan_r = 0.6f;

	const long nbr_frames = long(seconds * RATE) / block * block;
	std::vector<float> left(static_cast<size_t>(block));
	std::vector<float> right(static_cast<size_t>(block));
	std::vector<double> calls;
	calls.reserve(size_t(nbr_frames / block + 1));
	const double sum = render_blocks(v, nbr_frames, block, left.data(), right.data(), calls);
	double total = 0;
	for (double c : calls)
	{
		total += c;
	}
	std::vector<double> sorted = calls;
	std::sort(sorted.begin(), sorted.end());
	const double med = sorted.empty() ? 0 : sorted[sorted.size() / 2];
	double kept = 0;
	for (double c : calls)
	{
		kept += (c > OUTLIER_RATIO * med) ? med : c;
	}
	const double audio_s = double(nbr_frames) / RATE;
	std::printf("cpu time:    %.6f s for %.3f s of audio\n", total, audio_s);
	std::printf("real time:   x%.1f\n", (total > 0) ? audio_s / total : 0.0);
	std::printf("real time, outlying calls at the median: x%.1f\n", (kept > 0) ? audio_s / kept : 0.0);
	std::printf("frame:       %.3f ns\n", (nbr_frames > 0) ? kept / double(nbr_frames) * 1e9 : 0.0);
	std::printf("checksum:    %g\n", sum);
	return 0;
}
