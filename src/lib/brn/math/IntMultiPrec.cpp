/*
 * Multiplies, shifts and scans the fixed-size magnitude. A product is summed by columns, carried
 * into 28-bit words, rounded on request and cut to its N top words; the returned shift tells the
 * caller how to correct its exponent. Product and shift round alike, adding half a unit before
 * they truncate.
 */
#include "brn/math/IntMultiPrec.h"

namespace brn::math
{

template <int N>
int IntMultiPrec<N>::mul_normalise(IntMultiPrec const& other, bool round_flag)
{
	// Column sums of 28-bit words stay below 2^(56 + log2(N)), far from 2^64.
	uint64_t col_arr[2 * N] = {};
	for (int i = 0; i < N; ++i)
	{
		for (int j = 0; j < N; ++j)
		{
			col_arr[i + j] += uint64_t(_word_arr[i]) * other._word_arr[j];
		}
	}
	uint32_t prod_arr[2 * N + 1] = {};
	uint64_t carry = 0;
	for (int c = 0; c < 2 * N; ++c)
	{
		uint64_t const v = col_arr[c] + carry;
		prod_arr[c] = uint32_t(v & WORD_MASK);
		carry = v >> WORD_BITS;
	}
	prod_arr[2 * N] = uint32_t(carry);
	// Taken before any member is written; with the product in local arrays, this lets other be the
	// object itself.
	bool const neg_flag = (_neg_flag != other._neg_flag);

	int top = 2 * N;
	while (top >= 0 && prod_arr[top] == 0)
	{
		--top;
	}
	if (top < 0)
	{
		clear();
		return 0;
	}
	// Words 0 to top - N get dropped. For N = 4 and top = 7, word 3 receives half a word and words
	// 4 to 7 are kept.
	if (round_flag && top >= N)
	{
		prod_arr[top - N] += WORD_BASE / 2;
		for (int c = top - N; c < 2 * N && prod_arr[c] >= WORD_BASE; ++c)
		{
			prod_arr[c] -= WORD_BASE;
			++prod_arr[c + 1];
		}
		// A carry out of a full top word opens a new one, and the kept window must follow it.
		if (prod_arr[top + 1] != 0)
		{
			++top;
		}
	}
	for (int i = 0; i < N; ++i)
	{
		int const src = top - (N - 1) + i;
		_word_arr[i] = (src >= 0) ? prod_arr[src] : 0;
	}
	_neg_flag = neg_flag;
	return 2 * N - 1 - top;
}

template <int N>
void IntMultiPrec<N>::shift_right(int nbr_bits, bool round_flag)
{
	if (nbr_bits <= 0)
	{
		return;
	}
	// The top word may carry bits above 28 (a sum before normalisation); they
	// get a word of their own so the shift moves them like any other bits.
	uint32_t tmp_arr[N + 1];
	for (int i = 0; i < N - 1; ++i)
	{
		tmp_arr[i] = _word_arr[i];
	}
	tmp_arr[N - 1] = _word_arr[N - 1] & WORD_MASK;
	tmp_arr[N] = _word_arr[N - 1] >> WORD_BITS;
	if (round_flag)
	{
		// Half a unit is bit nbr_bits - 1: a shift by 30 adds bit 1 of word 1.
		int const half_word = (nbr_bits - 1) / WORD_BITS;
		if (half_word > N)
		{
			// Half the unit exceeds the whole magnitude: the result is 0.
			clear_words();
			return;
		}
		tmp_arr[half_word] += uint32_t(1) << ((nbr_bits - 1) % WORD_BITS);
		for (int c = half_word; c < N && tmp_arr[c] >= WORD_BASE; ++c)
		{
			tmp_arr[c] -= WORD_BASE;
			++tmp_arr[c + 1];
		}
	}
	int const word_shift = nbr_bits / WORD_BITS;
	int const bit_shift = nbr_bits % WORD_BITS;
	uint32_t res_arr[N + 1];
	for (int i = 0; i <= N; ++i)
	{
		int const src = i + word_shift;
		uint64_t const lo = (src <= N) ? tmp_arr[src] : 0;
		uint64_t const hi = (src + 1 <= N) ? tmp_arr[src + 1] : 0;
		// A shift by 30 joins the upper 26 bits of word i + 1 with the lower 2 of word i + 2.
		res_arr[i] = uint32_t((((hi << WORD_BITS) | lo) >> bit_shift) & WORD_MASK);
	}
	for (int i = 0; i < N - 1; ++i)
	{
		_word_arr[i] = res_arr[i];
	}
	// What is left above 28 bits returns to the spare bits of the top word.
	_word_arr[N - 1] = res_arr[N - 1] + (res_arr[N] << WORD_BITS);
}

template <int N>
void IntMultiPrec<N>::clear()
{
	clear_words();
	_neg_flag = false;
}

// Leaves the sign alone, so a shift that rounds to 0 keeps it.
template <int N>
void IntMultiPrec<N>::clear_words()
{
	for (int i = 0; i < N; ++i)
	{
		_word_arr[i] = 0;
	}
}

template <int N>
int IntMultiPrec<N>::get_lead_bit() const
{
	for (int i = N - 1; i >= 0; --i)
	{
		if (_word_arr[i] != 0)
		{
			return i * WORD_BITS + 31 - __builtin_clz(_word_arr[i]);
		}
	}
	return -1;
}

template class IntMultiPrec<4>;

}  // namespace brn::math
