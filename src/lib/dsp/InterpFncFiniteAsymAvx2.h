#pragma once

namespace dsp
{

// InterpFncFiniteAsym's block loop with AVX2, eight values per pass and the
// segments' coefficients gathered: the same operations, the same bits.
class InterpFncFiniteAsymAvx2
{
public:
	// coef: nbr_seg entries of 4 (the cubic's coefficients, constant first)
	// for LO = lo. Returns how many values were made (a multiple of 8); the
	// caller does the rest.
	static long compute_block(
		float dst[], const float src[], long nbr_spl,
		const float (*coef)[4], int lo, int nbr_seg, float val_minus_inf, float val_plus_inf
	);
};

}  // namespace dsp
