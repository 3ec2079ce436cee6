#pragma once

#include <cstdint>

namespace brn::math
{

// Unsigned magnitude of N words of 28 bits (least significant first) with a
// separate sign. The spare 4 bits of each 32-bit word absorb carries, and
// 28-bit words keep the 64-bit column sums of a product free of overflow.
template <int N>
class IntMultiPrec
{
public:
	static constexpr int NBR_WORDS = N;
	static constexpr int WORD_BITS = 28;
	static constexpr uint32_t WORD_BASE = uint32_t(1) << WORD_BITS;
	static constexpr uint32_t WORD_MASK = WORD_BASE - 1;

	IntMultiPrec() = default;
	IntMultiPrec(IntMultiPrec const& other) = default;
	IntMultiPrec& operator=(IntMultiPrec const& other) = default;
	virtual ~IntMultiPrec() = default;

	// Keeps the N most significant words of the 2N-word product (rounded on
	// request) and returns the word shift: the product's exponent is
	// ea + eb - shift + 1.
	int mul_normalise(IntMultiPrec const& other, bool round_flag);
	void shift_right(int nbr_bits, bool round_flag);

	void clear();
	bool is_zero() const
	{
		for (int i = 0; i < N; ++i)
		{
			if (_word_arr[i] != 0)
			{
				return false;
			}
		}
		return true;
	}
	uint32_t get_word(int index) const { return _word_arr[index]; }
	void set_word(int index, uint32_t val) { _word_arr[index] = val; }
	bool is_neg() const { return _neg_flag; }
	void set_neg(bool flag) { _neg_flag = flag; }

	// Position of the highest set bit over all words, -1 for zero.
	int get_lead_bit() const;

private:
	void clear_words();

	uint32_t _word_arr[N] = {};
	bool _neg_flag = false;
};

}  // namespace brn::math
