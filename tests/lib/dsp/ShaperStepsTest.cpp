/*
 * Computes the shaper's input and output steps in a plain scalar loop and asks the library for the
 * same bits from each kernel set. The inputs go from one buffer to another, while the outputs are
 * changed in place.
 */
#include "dsp/ShaperSteps.h"
#include "dsp/KernelIsa.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using dsp::ShaperSteps;
using dsp_test::IsaRestore;
using dsp_test::isa_list;

// Each step against its formula written out, on every instruction set, over
// lengths that end inside and on the vectors' width.
TEST(ShaperSteps, inputs_and_outputs_follow_their_formulas_bit_for_bit)
{
	IsaRestore restore;
	const ShaperSteps::MeanSteps st_arr[] = {
		{ 0.5f, 0.707f, 1.25f, 0.003f, 0.5f, 0.75f, -0.002f },
		{ 0.71f, 0, 0.9f, -0.01f, 0.25f, 1.5f, 0.01f },
		{ 1, 0, 1, 0, 0, 1, 0 },
	};
	for (ShaperSteps::MeanSteps const& st : st_arr)
	{
		// AVX2 handles 8 floats at a time: 8, 64 and 128 fill whole vectors, while 1, 7, 9 and 31
		// leave a rest.
		for (int len : { 1, 7, 8, 9, 31, 64, 128 })
		{
			// Input i adds samples i and i + 1, so the source needs one sample more than the
			// block.
			const std::vector<float> src = dsp_test::make_noise(len + 1, 1, 31);
			const std::vector<float> out_in = dsp_test::make_noise(len, 1, 37);
			std::vector<float> x_want(static_cast<size_t>(len));
			std::vector<float> y_want(out_in);
			for (int i = 0; i < len; ++i)
			{
				// The gain is worked out from i each time; adding the step up sample by sample
				// would round differently and break the bit comparison.
				x_want[size_t(i)] = ((src[size_t(i)] + src[size_t(i) + 1]) * st._in_gain + st._in_add) * (st._in_mul + float(i) * st._in_mul_step);
				y_want[size_t(i)] = (y_want[size_t(i)] - st._out_sub) * (st._out_mul + float(i) * st._out_mul_step);
			}
			for (bool avx2_flag : isa_list())
			{
				SCOPED_TRACE(testing::Message() << "len " << len << " avx2 " << avx2_flag);
				dsp::KernelIsa::use_avx2(avx2_flag);
				// The fill of -9 makes a sample that was never written show up in the comparison.
				std::vector<float> x(static_cast<size_t>(len), -9);
				std::vector<float> y(out_in);
				ShaperSteps::make_inputs(x.data(), src.data(), len, st);
				ShaperSteps::step_outputs(y.data(), len, st);
				EXPECT_EQ(0, std::memcmp(x.data(), x_want.data(), sizeof(float) * size_t(len)));
				EXPECT_EQ(0, std::memcmp(y.data(), y_want.data(), sizeof(float) * size_t(len)));
			}
		}
	}
}
