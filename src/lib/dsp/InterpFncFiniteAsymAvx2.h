#pragma once

namespace dsp
{

// InterpFncFiniteAsym's block loop with AVX2, eight values per pass: the
// same operations, the same bits.
class InterpFncFiniteAsymAvx2
{
public:
	// Steps around the function: (F((x + in_add) * in_mul) + out_add) * out_mul.
	struct Affine
	{
		float _in_add = 0;
		float _in_mul = 1;
		float _out_add = 0;
		float _out_mul = 1;
	};

	// coef: nbr_seg entries of 4 (the cubic's coefficients, constant first)
	// for LO = lo; aff_ptr null for the function alone. Returns how many
	// values were made (a multiple of 8); the caller does the rest.
	static long compute_block(
		float dst[], const float src[], long nbr_spl,
		const float (*coef)[4], int lo, int nbr_seg, float val_minus_inf, float val_plus_inf,
		Affine const* aff_ptr
	);

	// InterpFncFiniteAsym::compute_mean's, the same bits.
	static constexpr float MEAN_X_MAX = 1e6f;
	static constexpr float MEAN_DX_MIN = 1e-5f;
	// The mean of a cubic weighs its coefficients by these, rounded to float.
	static constexpr float MEAN_WEIGHT[4] = { 1, 0.5f, 1.0f / 3, 0.25f };

	// InterpFncFiniteAsym::compute_mean_block's passes, eight values at a
	// time with its scalar operations: x holds nbr_spl + 1 values. mean_coef
	// has nbr_seg + 2 pieces, the flat ones at its ends; mean_cols, if not
	// null, the same as 16 columns per coefficient, each times its
	// MEAN_WEIGHT. A lane whose ends are
	// more than one piece apart is redone by mean(). Returns how many values
	// were made (a multiple of 8).
	static long compute_mean_block(
		float dst[], const float x[], long nbr_spl,
		const float (*mean_coef)[4], const float (*mean_cols)[16], int lo, int nbr_seg,
		float (*mean)(float x0, float x1)
	);

	// The steps a shaper takes around its means, each rounded as written:
	// the inputs x[i + 1] = ((src[i] + src[i + 1]) * in_gain + in_add)
	// * (in_mul + i in_mul_step), the outputs (mean - out_sub)
	// * (out_mul + i out_mul_step).
	struct MeanSteps
	{
		float _in_gain = 1;
		float _in_add = 0;
		float _in_mul = 1;
		float _in_mul_step = 0;
		float _out_sub = 0;
		float _out_mul = 1;
		float _out_mul_step = 0;
	};

	// compute_mean_block with the inputs made and the outputs stepped in the
	// same passes (mean_cols required): x holds x[0] and receives x[1] ..
	// x[nbr_spl]; src holds nbr_spl + 1 values. Returns how many outputs were
	// made (a multiple of 8); inputs past them are not made either.
	static long compute_mean_block_steps(
		float dst[], float x[], const float src[], long nbr_spl, MeanSteps const& st,
		const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
	);

	// Blocks side by side across the lanes of each vector, one block a lane:
	// each lane's MeanSteps, its x[0] and where its outputs go.
	static constexpr int CROSS_LANES = 8;
	struct MeanStepsCross
	{
		alignas(32) float _x0[CROSS_LANES] = {};
		alignas(32) float _in_gain[CROSS_LANES] = {};
		alignas(32) float _in_add[CROSS_LANES] = {};
		alignas(32) float _in_mul[CROSS_LANES] = {};
		alignas(32) float _in_mul_step[CROSS_LANES] = {};
		alignas(32) float _out_sub[CROSS_LANES] = {};
		alignas(32) float _out_mul[CROSS_LANES] = {};
		alignas(32) float _out_mul_step[CROSS_LANES] = {};
		float* _dst[CROSS_LANES] = {};
	};
	// compute_mean_block_steps of the first nbr lanes' blocks of nbr_spl (a
	// multiple of 8), their set-up shared and their steps made across the
	// lanes: src holds nbr_spl + 1 rows of CROSS_LANES, row i the lanes'
	// src[i]; x_end receives each lane's x[nbr_spl] (the inputs are made in
	// registers only). The lanes from nbr on are worked out and dropped.
	static void compute_mean_block_steps_cross(
		MeanStepsCross const& c, const float src[], int nbr, long nbr_spl, float x_end[],
		const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
	);
};

}  // namespace dsp
