#pragma once

#include "brn/math/FloatMultiPrec.h"

namespace brn::math
{

// Shortest-digit generator: the owner sets the value V (non-negative), the
// significant-bit count of V's type and the base, calls prepare() and start(),
// then reads get_digit() after each iterate_internal() until is_finished().
// The digits are the shortest string strictly between the midpoints to V's
// neighbours; every digit after the last one is 0.
template <int N>
class FloatMultiPrecPrint
{
public:
	FloatMultiPrecPrint() = default;
	FloatMultiPrecPrint(FloatMultiPrecPrint const& other) = default;
	FloatMultiPrecPrint& operator=(FloatMultiPrecPrint const& other) = default;
	virtual ~FloatMultiPrecPrint() = default;

	FloatMultiPrec<N>& use_val() { return _val; }
	FloatMultiPrec<N> const& use_val() const { return _val; }
	void set_nbr_bits(int nbr_bits) { _nbr_bits = nbr_bits; }
	int get_nbr_bits() const { return _nbr_bits; }
	void set_base(int base) { _base = base; }
	int get_base() const { return _base; }

	void prepare();
	void start();
	void iterate_internal();

	// The leading digit has the weight base^(k-1).
	int get_exp() const { return _exp; }
	int get_digit() const { return _digit; }
	int get_nbr_digits() const { return _nbr_digits; }
	bool is_finished() const { return _finished_flag; }

private:
	FloatMultiPrec<N> _val;
	FloatMultiPrec<N> _high;
	FloatMultiPrec<N> _low;
	FloatMultiPrec<N> _rem;
	FloatMultiPrec<N> _scale;
	FloatMultiPrec<N> _acc;
	FloatMultiPrec<N> _div;
	int _nbr_bits = 0;
	int _base = 10;
	int _exp = 0;
	int _digit = -1;
	int _nbr_digits = -1;
	bool _finished_flag = false;
};

}  // namespace brn::math
