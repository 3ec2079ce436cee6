#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/InterpFncPeriodic.h"
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

struct TanhFnc
{
	double operator()(double x) const { return std::tanh(x); }
};

struct BoostFnc
{
	double operator()(double x) const { return std::atan(x * 3.141592653589793 * 0.5) * 0.6366197723675814; }
};

using SinTable = dsp::Lfo::SinTable;
using TanhTable = dsp::InterpFncFiniteAsym<-4, 4, TanhFnc>;
using BoostTable = dsp::InterpFncFiniteAsym<-16, 16, BoostFnc>;

}  // namespace

TEST(InterpFncPeriodic, sine_table_values_and_period)
{
	SinTable::init_coef();
	EXPECT_NEAR(0.f, SinTable::compute(0), 1e-7);
	EXPECT_NEAR(1.f, SinTable::compute(4), 1e-6);
	EXPECT_NEAR(-1.f, SinTable::compute(12), 1e-6);
	// Steps of 3/8 keep x +- 16 exact in float.
	for (float x = -3.f; x < 20.f; x += 0.375f)
	{
		EXPECT_EQ(SinTable::compute(x), SinTable::compute(x + 16)) << x;
		EXPECT_EQ(SinTable::compute(x), SinTable::compute(x - 16)) << x;
		EXPECT_NEAR(std::sin(2 * M_PI * x / 16), SinTable::compute(x), 2e-4) << x;
	}
}

TEST(InterpFncPeriodic, second_init_changes_nothing)
{
	SinTable::init_coef();
	float before[16][4];
	std::memcpy(before, SinTable::coef, sizeof(before));
	SinTable::init_coef();
	EXPECT_EQ(0, std::memcmp(before, SinTable::coef, sizeof(before)));
	EXPECT_TRUE(SinTable::coef_init_flag);
}

TEST(InterpFncFiniteAsym, tanh_table_constant_outside_its_range)
{
	TanhTable::init_coef();
	const float lo = float(std::tanh(-4.0));
	EXPECT_FLOAT_EQ(-0.9993293f, lo);
	for (float x : { -100.f, -5.f, -4.5f, -4.0001f })
	{
		EXPECT_EQ(lo, TanhTable::compute(x)) << x;
	}
	for (float x : { 4.f, 4.5f, 100.f })
	{
		EXPECT_EQ(float(std::tanh(4.0)), TanhTable::compute(x)) << x;
	}
	// Through the nodes, and within 0.01 between them (unit segments).
	for (int i = -4; i < 4; ++i)
	{
		EXPECT_NEAR(std::tanh(i), TanhTable::compute(float(i)), 1e-6) << i;
	}
	for (float x = -3.99f; x < 4.f; x += 0.13f)
	{
		EXPECT_NEAR(std::tanh(x), TanhTable::compute(x), 0.01) << x;
	}
	EXPECT_EQ(lo, TanhTable::compute(NAN));
}

TEST(InterpFncFiniteAsym, boost_table)
{
	BoostTable::init_coef();
	EXPECT_FLOAT_EQ(0.97468305f, BoostTable::compute(17));
	EXPECT_FLOAT_EQ(-0.97468305f, BoostTable::compute(-17));
	EXPECT_NEAR(0.f, BoostTable::compute(0), 1e-7);
}
