/*
 * Checks the portable mixing routines and their vector counterparts in two ways. Typed tests run
 * small hand-worked examples on both families, with the spread and crossfade examples run on the
 * portable one alone. After that, a table of member calls is replayed on both families from
 * identical random buffers, over a range of lengths, alignments and in-place layouts, and the
 * results are compared float by float. The examples pin down what the numbers should be, while the
 * table shows that the two families agree and stay inside their blocks.
 */
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using dsp::BasicMixing;
using dsp::BasicMixingSseGccAlign;
using dsp::StereoLevel;

namespace
{

// Arguments go source first, then destination: level(0, 0, 1, 0) sends the right input to the left
// output and nothing else.
StereoLevel level(float l2l, float l2r, float r2l, float r2r)
{
	StereoLevel l;
	l._l2l = l2l;
	l._l2r = l2r;
	l._r2l = r2l;
	l._r2r = r2r;
	return l;
}

using Vec = std::vector<float>;

// The length comes from the expected list alone, so the actual buffer must hold at least that many
// floats. Listing one value more than the block, as in { 3, 7, -9 } after two frames, also checks
// that the float behind it kept its old fill.
void expect_floats(const Vec& expected, const float* actual, const std::string& what)
{
	for (size_t i = 0; i < expected.size(); ++i)
	{
		EXPECT_FLOAT_EQ(expected[i], actual[i]) << what << " at " << i;
	}
}

}  // namespace

// Examples that hold for both families (the vector one forwards short blocks and
// processes 4-frame blocks with vectors).
template <class M>
class MixingBothFamilies : public ::testing::Test
{
};

using Families = ::testing::Types<BasicMixing, BasicMixingSseGccAlign>;
TYPED_TEST_SUITE(MixingBothFamilies, Families);

// A ramp gives frame i the gain start + i * (end - start) / n, so the end value itself is not
// reached. From 0 to 1 over 4 frames the gains are 0, 0.25, 0.5 and 0.75, and a following block
// that starts at 1 carries on evenly.
TYPED_TEST(MixingBothFamilies, gain_forms_of_scale_follow_the_ramp_rule)
{
	using M = TypeParam;
	struct Case
	{
		const char* what;
		std::function<void(float*, long)> run;
		long n;
		Vec expected;
	};
	// The 8-frame case needs the ramp to carry over from one group of four to the next. The
	// 6-frame case leaves two frames after a group, and these must go on at 4/6 and 5/6 instead of
	// restarting or holding.
	const Case cases[] = {
		{ "vlr 0 to 1 over 4 stops one step short", [](float* d, long n) { M::scale_1_vlr(d, n, 0.f, 1.f); }, 4, { 0.f, 0.25f, 0.5f, 0.75f } },
		{ "vlr 1 to 1 holds", [](float* d, long n) { M::scale_1_vlr(d, n, 1.f, 1.f); }, 4, { 1.f, 1.f, 1.f, 1.f } },
		{ "vlr single frame gets the start", [](float* d, long n) { M::scale_1_vlr(d, n, 0.3f, 7.f); }, 1, { 0.3f } },
		{ "v", [](float* d, long n) { M::scale_1_v(d, n, 2.f); }, 5, { 2.f, 2.f, 2.f, 2.f, 2.f } },
		{ "vlrauto equal is constant", [](float* d, long n) { M::scale_1_vlrauto(d, n, 0.5f, 0.5f); }, 3, { 0.5f, 0.5f, 0.5f } },
		{ "vlrauto different ramps", [](float* d, long n) { M::scale_1_vlrauto(d, n, 0.f, 1.f); }, 4, { 0.f, 0.25f, 0.5f, 0.75f } },
		{ "vlr over 8 frames", [](float* d, long n) { M::scale_1_vlr(d, n, 0.f, 1.f); }, 8, { 0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f } },
		{ "vlr over 6 frames: remainder ramps on", [](float* d, long n) { M::scale_1_vlr(d, n, 0.f, 1.f); }, 6, { 0.f, 1.f / 6, 2.f / 6, 3.f / 6, 4.f / 6, 5.f / 6 } },
	};
	for (auto const& c : cases)
	{
		// Scaling a buffer of ones leaves the gains themselves in it, so they can be compared
		// directly. The one extra element is a guard behind the block.
		Vec d(size_t(c.n) + 1, 1.f);
		c.run(d.data(), c.n);
		expect_floats(c.expected, d.data(), c.what);
		EXPECT_EQ(1.f, d[size_t(c.n)]) << c.what << ": wrote past the block";
	}
}

TYPED_TEST(MixingBothFamilies, layouts_route_frames_to_the_right_channels)
{
	using M = TypeParam;
	// The fill of -9 matches no expected result below, so a float that still holds it was not
	// written.
	Vec out(10, -9.f);
	Vec out_r(5, -9.f);

	const Vec inter = { 1, 2, 3, 4 };
	// Going from interleaved stereo to mono adds the two channels without halving: 1 + 2 = 3 and 3
	// + 4 = 7.
	M::copy_2i_1(out.data(), inter.data(), 2);
	expect_floats({ 3, 7, -9 }, out.data(), "copy_2i_1");

	const Vec mono = { 5, 6 };
	M::copy_1_2i(out.data(), mono.data(), 2);
	expect_floats({ 5, 5, 6, 6, -9 }, out.data(), "copy_1_2i");

	const Vec five = { 1, 2, 3, 4, 5 };
	// Five frames are one more than a group of four, so the last frame has to be handled
	// separately and still land in the right place.
	M::copy_1_2i(out.data(), five.data(), 5);
	expect_floats({ 1, 1, 2, 2, 3, 3, 4, 4, 5, 5 }, out.data(), "copy_1_2i of 5");

	const Vec inter5 = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
	Vec out_l(5, -9.f);
	M::copy_2i_2(out_l.data(), out_r.data(), inter5.data(), 5);
	expect_floats({ 1, 3, 5, 7, 9 }, out_l.data(), "copy_2i_2 left");
	expect_floats({ 2, 4, 6, 8, 10 }, out_r.data(), "copy_2i_2 right");

	// The two planar inputs alternate in the output, each doubled: 1 and 5 become 2 and 10, then 2
	// and 6 become 4 and 12. The count of 2 keeps the rest of the longer input out.
	M::copy_2_2i_v(out.data(), five.data(), mono.data(), 2, 2.f);
	expect_floats({ 2, 10, 4, 12 }, out.data(), "copy_2_2i_v");

	// This relies on what copy_2i_2 left in the outputs above. Left starts at 1 and 3, so it
	// becomes 1 + 1 * 10 = 11 and 3 + 3 * 10 = 33.
	M::mix_2i_2_v(out_l.data(), out_r.data(), inter.data(), 2, 10.f);
	expect_floats({ 11, 33 }, out_l.data(), "mix_2i_2_v left");
	expect_floats({ 22, 44 }, out_r.data(), "mix_2i_2_v right");

	Vec acc = { 1, 1, 1, 1 };
	M::mix_1_2i(acc.data(), mono.data(), 2);
	expect_floats({ 6, 6, 7, 7 }, acc.data(), "mix_1_2i");
}

TYPED_TEST(MixingBothFamilies, mix_adds_into_the_output_and_sums_are_not_halved)
{
	using M = TypeParam;
	const Vec a = { 1, 2, 3, 4, 5 };
	const Vec b = { 10, 20, 30, 40, 50 };
	Vec out(5, 100.f);
	// The calls build on each other: 100 + 1 + 10 = 111, then adding the first input at gain -1
	// gives 110. The copy form afterwards must discard that total and leave (1 + 10) * 0.5 = 5.5.
	M::mix_2_1(out.data(), a.data(), b.data(), 5);
	expect_floats({ 111, 122, 133, 144, 155 }, out.data(), "mix_2_1");
	M::mix_1_1_v(out.data(), a.data(), 5, -1.f);
	expect_floats({ 110, 120, 130, 140, 150 }, out.data(), "mix_1_1_v");
	M::copy_2_1_v(out.data(), a.data(), b.data(), 5, 0.5f);
	expect_floats({ 5.5f, 11, 16.5f, 22, 27.5f }, out.data(), "copy_2_1_v");

	Vec l = { 3, 3, 3, 3, 3 };
	Vec r = { 1, 1, 1, 1, 1 };
	// Left becomes the sum, 3 + 1 = 4, and right the difference, 3 - 1 = 2. Both need the old left
	// value, so using the new one for the difference would give 3.
	M::add_sub_ip_2_2(l.data(), r.data(), 5);
	expect_floats({ 4, 4, 4, 4, 4 }, l.data(), "add_sub left");
	expect_floats({ 2, 2, 2, 2, 2 }, r.data(), "add_sub right");

	// Adding 0.5 turns the 4 and 2 from the previous step into 4.5 and 2.5. The products then
	// start at 4.5 * 1 = 4.5 on the left and 2.5 * 10 = 25 on the right.
	M::add_cst_1_2(l.data(), r.data(), 5, 0.5f);
	M::mult_ip_2_2(l.data(), r.data(), a.data(), b.data(), 5);
	expect_floats({ 4.5f, 9, 13.5f, 18, 22.5f }, l.data(), "mult_ip_2_2 left");
	expect_floats({ 25, 50, 75, 100, 125 }, r.data(), "mult_ip_2_2 right");
}

TYPED_TEST(MixingBothFamilies, matrix_examples)
{
	using M = TypeParam;
	const Vec ones(4, 1.f);
	const Vec hundreds(4, 100.f);
	Vec l(4, -9.f);
	Vec r(4, -9.f);

	M::copy_mat_2_2_vlr(l.data(), r.data(), ones.data(), ones.data(), 4, level(1, 0, 0, 0), level(2, 0, 0, 0));
	expect_floats({ 1, 1.25f, 1.5f, 1.75f }, l.data(), "ramp left");
	expect_floats({ 0, 0, 0, 0 }, r.data(), "ramp right");

	const Vec right = { 7, 8, 9, 10 };
	M::copy_mat_2_2_v(l.data(), r.data(), ones.data(), right.data(), 4, level(0, 0, 1, 0));
	expect_floats(right, l.data(), "right to left");
	expect_floats({ 0, 0, 0, 0 }, r.data(), "nothing to right");

	Vec ml(4, 0.f);
	Vec mr(4, 1.f);
	// Each output takes a share of both inputs on top of its old content: left is 0 + 1 * 1 + 100
	// * 3 = 301, right is 1 + 1 * 2 + 100 * 4 = 403.
	M::mix_mat_2_2_v(ml.data(), mr.data(), ones.data(), hundreds.data(), 4, level(1, 2, 3, 4));
	expect_floats({ 301, 301, 301, 301 }, ml.data(), "mix left");
	expect_floats({ 403, 403, 403, 403 }, mr.data(), "mix right");

	// One differing coefficient ramps, the other three hold.
	Vec al(4, 0.f);
	Vec ar(4, 0.f);
	M::mix_mat_2_2_vlrauto(al.data(), ar.data(), ones.data(), ones.data(), 4, level(1, 0, 0, 1), level(1, 0, 0, 3));
	expect_floats({ 1, 1, 1, 1 }, al.data(), "auto left");
	expect_floats({ 1, 1.5f, 2, 2.5f }, ar.data(), "auto right");

	// In place: outputs are the inputs.
	Vec il = { 1, 2, 3, 4 };
	Vec ir = { 10, 20, 30, 40 };
	// A swap in place works only if both inputs of a frame are read before either output is
	// written. Otherwise the right channel would get back its own 10 instead of the left channel's
	// 1.
	M::copy_mat_2_2_v(il.data(), ir.data(), il.data(), ir.data(), 4, level(0, 1, 1, 0));
	expect_floats({ 10, 20, 30, 40 }, il.data(), "in place swap left");
	expect_floats({ 1, 2, 3, 4 }, ir.data(), "in place swap right");
	M::copy_2_2_v(il.data(), ir.data(), il.data(), ir.data(), 4, 2.f);
	expect_floats({ 20, 40, 60, 80 }, il.data(), "in place copy_2_2_v left");
	expect_floats({ 2, 4, 6, 8 }, ir.data(), "in place copy_2_2_v right");
}

TYPED_TEST(MixingBothFamilies, clear_and_fill)
{
	using M = TypeParam;
	Vec d(7, -1.f);
	M::clear(d.data(), 6);
	for (int i = 0; i < 6; ++i)
	{
		EXPECT_EQ(0.f, d[size_t(i)]);
		// Negative zero compares equal to 0.f, so the sign needs its own check. The buffer starts
		// at -1, which a multiplication by zero would turn into -0.
		EXPECT_FALSE(std::signbit(d[size_t(i)]));
	}
	EXPECT_EQ(-1.f, d[6]);
	M::fill_lr(d.data(), 4, 1.f, 3.f);
	expect_floats({ 1, 1.5f, 2, 2.5f }, d.data(), "fill_lr");
	M::fill_lrauto(d.data(), 5, 2.f, 2.f);
	expect_floats({ 2, 2, 2, 2, 2 }, d.data(), "fill_lrauto");
}

TYPED_TEST(MixingBothFamilies, count_zero_touches_nothing)
{
	using M = TypeParam;
	// The buffers are longer than one group of four, so a vector routine that handled a group
	// before testing the count would change them. The copies serve both as inputs and as the
	// reference at the end.
	Vec a(8, 3.f);
	Vec b(8, 4.f);
	const Vec a0 = a;
	const Vec b0 = b;
	M::clear(a.data(), 0);
	M::copy_1_1(a.data(), b.data(), 0);
	M::copy_2_2_vlr(a.data(), b.data(), a0.data(), b0.data(), 0, 0.f, 1.f);
	M::mix_mat_2_2_vlr(a.data(), b.data(), a0.data(), b0.data(), 0, level(1, 2, 3, 4), level(4, 3, 2, 1));
	M::fill_lr(a.data(), 0, 1.f, 2.f);
	M::scale_2_vlrauto(a.data(), b.data(), 0, 0.f, 1.f);
	EXPECT_EQ(a0, a);
	EXPECT_EQ(b0, b);
}

TEST(BasicMixing, spread_and_crossfade_examples)
{
	const Vec ones(4, 1.f);
	Vec l(4, -9.f);
	Vec r(4, -9.f);
	// The gains are ordered left start, right start, left end, right end. Left therefore ramps
	// from 1 towards 3 and right from 2 towards 4, both by 0.5 a frame.
	BasicMixing::copy_spread_1_2_vlr(l.data(), r.data(), ones.data(), 4, 1.f, 2.f, 3.f, 4.f);
	expect_floats({ 1, 1.5f, 2, 2.5f }, l.data(), "spread left");
	expect_floats({ 2, 2.5f, 3, 3.5f }, r.data(), "spread right");
	// Start and end are equal on each side, so left gains a constant 1 and right, at gain 0, must
	// keep its earlier values.
	BasicMixing::mix_spread_1_2_vlrauto(l.data(), r.data(), ones.data(), 4, 1.f, 0.f, 1.f, 0.f);
	expect_floats({ 2, 2.5f, 3, 3.5f }, l.data(), "mix spread left");
	expect_floats({ 2, 2.5f, 3, 3.5f }, r.data(), "mix spread right");

	const Vec a(4, 1.f);
	const Vec b(4, 100.f);
	Vec out(4, 0.f);
	struct Case { float xf; float expected; };
	// The crossfade is linear, a * (1 - xf) + b * xf. At 0.25 this is 0.75 * 1 + 0.25 * 100 =
	// 25.75.
	for (auto const& c : { Case { 0.f, 1.f }, Case { 0.25f, 25.75f }, Case { 1.f, 100.f } })
	{
		BasicMixing::copy_xfade_2_1_v(out.data(), a.data(), b.data(), 1, c.xf);
		EXPECT_FLOAT_EQ(c.expected, out[0]) << c.xf;
	}
	BasicMixing::copy_xfade_2_1_vlr(out.data(), a.data(), b.data(), 4, 0.f, 1.f);
	expect_floats({ 1, 25.75f, 50.5f, 75.25f }, out.data(), "xfade ramp");
}

// ---------------------------------------------------------------------------
// Every vector member against its portable twin.

namespace
{

// Sixteen groups of four plus three, so running from 0 up to this length meets each possible
// remainder many times.
constexpr long MAX_LEN = 67;
// Holds 2 * 67 = 134 interleaved floats plus 16 spare. With the largest offset used, 3, there are
// still 13 guard floats behind the longest block.
constexpr size_t BUF_LEN = 2 * MAX_LEN + 16;

// Each array needs its own alignment: 150 floats take 600 bytes, which is not a multiple of 16, so
// the next array would otherwise start off the boundary. This way the scenario's offset alone
// decides the alignment a member sees.
struct Bufs
{
	alignas(16) std::array<float, BUF_LEN> a;
	alignas(16) std::array<float, BUF_LEN> b;
	alignas(16) std::array<float, BUF_LEN> c;
	alignas(16) std::array<float, BUF_LEN> d;
	alignas(16) std::array<float, BUF_LEN> e;
};

// The buffers a member sees. Planar outputs o_l, o_r; interleaved output o (2n);
// planar inputs i_l, i_r (the outputs themselves in place); interleaved input i.
struct Args
{
	float* o_l;
	float* o_r;
	float* o;
	const float* i_l;
	const float* i_r;
	const float* i;
	float g0;
	float g1;
	float g2;
	float g3;
	StereoLevel lvl0;
	StereoLevel lvl1;
};

// An empty tag that passes a family as a function argument. The generic lambdas read the type back
// from it, as a lambda cannot be called with a plain template argument list.
template <class T>
struct Fam
{
	using type = T;
};

// EXACT asks for identical bits. CLOSE allows an absolute difference of 2e-5, for members whose
// arithmetic may round in another order in the two families.
enum class Match
{
	EXACT,
	CLOSE
};

struct MemberCase
{
	std::string name;
	Match match;
	std::function<void(const Args&, long)> portable;
	std::function<void(const Args&, long)> vector;
};

// The one generic lambda is instantiated once per family, so both sides are certain to get the
// same arguments in the same order.
template <class L>
MemberCase make_case(const char* name, Match match, L call)
{
	return { name, match,
		[call](const Args& x, long n) { call(Fam<BasicMixing>{}, x, n); },
		[call](const Args& x, long n) { call(Fam<BasicMixingSseGccAlign>{}, x, n); } };
}

// The variadic arguments are written in terms of x and n, which are the parameters of the lambda
// built here, so they have meaning only inside this macro. The cast keeps a member that ignores x
// from raising a warning.
#define PLX_CASE(name, match, ...) \
	make_case(#name, Match::match, [](auto fam, const Args& x, long n) { \
		using M = typename decltype(fam)::type; \
		(void)x; \
		M::name(__VA_ARGS__); \
	})

// One-gain member in its four (or three) forms.
#define PLX_ONE_GAIN(base, ...) \
	PLX_CASE(base##_v, EXACT, __VA_ARGS__, n, x.g0), \
	PLX_CASE(base##_vlr, CLOSE, __VA_ARGS__, n, x.g0, x.g1), \
	PLX_CASE(base##_vlrauto, CLOSE, __VA_ARGS__, n, x.g0, x.g1), \
	PLX_CASE(base##_vlrauto, EXACT, __VA_ARGS__, n, x.g0, x.g0)
// Adds the form without gain. The scale members have none and use PLX_ONE_GAIN directly. The auto
// form is listed twice there: with two gains it ramps and is CLOSE, with the same gain twice it
// must be EXACT.
#define PLX_ALL_FORMS(base, ...) \
	PLX_CASE(base, EXACT, __VA_ARGS__, n), \
	PLX_ONE_GAIN(base, __VA_ARGS__)

std::vector<MemberCase> all_members()
{
	std::vector<MemberCase> v = {
		PLX_ONE_GAIN(scale_1, x.o_l),
		PLX_ONE_GAIN(scale_2, x.o_l, x.o_r),
		PLX_ALL_FORMS(copy_1_1, x.o_l, x.i_l),
		PLX_ALL_FORMS(copy_1_2, x.o_l, x.o_r, x.i_l),
		PLX_ALL_FORMS(copy_2_1, x.o_l, x.i_l, x.i_r),
		PLX_ALL_FORMS(copy_2_2, x.o_l, x.o_r, x.i_l, x.i_r),
		PLX_ALL_FORMS(copy_1_2i, x.o, x.i_l),
		PLX_ALL_FORMS(copy_2_2i, x.o, x.i_l, x.i_r),
		PLX_ALL_FORMS(copy_2i_1, x.o_l, x.i),
		PLX_ALL_FORMS(copy_2i_2, x.o_l, x.o_r, x.i),
		PLX_ALL_FORMS(mix_1_1, x.o_l, x.i_l),
		PLX_ALL_FORMS(mix_1_2, x.o_l, x.o_r, x.i_l),
		PLX_ALL_FORMS(mix_2_2, x.o_l, x.o_r, x.i_l, x.i_r),
		PLX_ALL_FORMS(mix_1_2i, x.o, x.i_l),
		PLX_ALL_FORMS(mix_2_2i, x.o, x.i_l, x.i_r),
		PLX_ALL_FORMS(mix_2i_1, x.o_l, x.i),
		PLX_ALL_FORMS(mix_2i_2, x.o_l, x.o_r, x.i),
		// The vector blocks add the two inputs to the output one after the other.
		PLX_CASE(mix_2_1, CLOSE, x.o_l, x.i_l, x.i_r, n),
		PLX_CASE(mix_2_1_v, CLOSE, x.o_l, x.i_l, x.i_r, n, x.g0),
		PLX_CASE(mix_2_1_vlr, CLOSE, x.o_l, x.i_l, x.i_r, n, x.g0, x.g1),
		PLX_CASE(mix_2_1_vlrauto, CLOSE, x.o_l, x.i_l, x.i_r, n, x.g0, x.g1),
		PLX_CASE(copy_mat_2_2_v, EXACT, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0),
		PLX_CASE(copy_mat_2_2_vlr, CLOSE, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0, x.lvl1),
		PLX_CASE(copy_mat_2_2_vlrauto, CLOSE, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0, x.lvl1),
		PLX_CASE(copy_mat_2_2_vlrauto, EXACT, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0, x.lvl0),
		PLX_CASE(mix_mat_2_2_v, EXACT, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0),
		PLX_CASE(mix_mat_2_2_vlr, CLOSE, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0, x.lvl1),
		PLX_CASE(mix_mat_2_2_vlrauto, CLOSE, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0, x.lvl1),
		PLX_CASE(mix_mat_2_2_vlrauto, EXACT, x.o_l, x.o_r, x.i_l, x.i_r, n, x.lvl0, x.lvl0),
		PLX_CASE(mult_ip_1_1, EXACT, x.o_l, x.i_l, n),
		PLX_CASE(mult_ip_1_2, EXACT, x.o_l, x.o_r, x.i_l, n),
		PLX_CASE(mult_ip_2_2, EXACT, x.o_l, x.o_r, x.i_l, x.i_r, n),
		PLX_CASE(add_cst_1_1, EXACT, x.o_l, n, x.g0),
		PLX_CASE(add_cst_1_2, EXACT, x.o_l, x.o_r, n, x.g0),
		PLX_CASE(add_sub_ip_2_2, EXACT, x.o_l, x.o_r, n),
		PLX_CASE(clear, EXACT, x.o_l, n),
		PLX_CASE(fill, EXACT, x.o_l, n, x.g0),
		PLX_CASE(fill_lr, CLOSE, x.o_l, n, x.g0, x.g1),
		PLX_CASE(fill_lrauto, CLOSE, x.o_l, n, x.g0, x.g1),
		PLX_CASE(fill_lrauto, EXACT, x.o_l, n, x.g0, x.g0),
	};
	return v;
}

#undef PLX_ALL_FORMS
#undef PLX_ONE_GAIN
#undef PLX_CASE

struct Layout
{
	bool in_place;
	int offset;  // floats past a 16-byte boundary
};

class Scenario
{
public:
	// The guard areas get random values as well, so a stray write is very likely to show. The
	// generator is shared and moves on, which gives each scenario new data.
	Scenario(std::mt19937& rng, Layout lay)
	: _lay(lay)
	{
		std::uniform_real_distribution<float> sig(-1.f, 1.f);
		for (auto* buf : { &_init.a, &_init.b, &_init.c, &_init.d, &_init.e })
		{
			for (auto& s : *buf)
			{
				s = sig(rng);
			}
		}
		std::uniform_real_distribution<float> gain(-2.f, 2.f);
		_g = { gain(rng), gain(rng), gain(rng), gain(rng) };
		_lvl0 = level(gain(rng), gain(rng), gain(rng), gain(rng));
		// The left-to-right level is the same at both ends, so the ramping matrix forms meet one
		// steady coefficient beside three that move.
		_lvl1 = level(gain(rng), _lvl0._l2r, gain(rng), gain(rng));
	}

	// Runs the member on a fresh copy of the initial buffers.
	void run(Bufs& b, const std::function<void(const Args&, long)>& f, long n) const
	{
		// Restoring all the buffers lets the portable and vector runs start from the same data and
		// keeps one member's output from reaching the next.
		b = _init;
		const int o = _lay.offset;
		Args x {};
		x.o_l = b.a.data() + o;
		x.o_r = b.b.data() + o;
		x.o = b.c.data() + o;
		// Only the planar inputs can alias the outputs; the interleaved input and output stay in
		// separate buffers. Outside the in-place layouts i_r and i share buffer e, which is fine
		// because both are only read.
		x.i_l = _lay.in_place ? x.o_l : b.d.data() + o;
		x.i_r = _lay.in_place ? x.o_r : b.e.data() + o;
		x.i = b.e.data() + o;
		x.g0 = _g[0];
		x.g1 = _g[1];
		x.g2 = _g[2];
		x.g3 = _g[3];
		x.lvl0 = _lvl0;
		x.lvl1 = _lvl1;
		f(x, n);
	}

	const Bufs& initial() const { return _init; }
	int offset() const { return _lay.offset; }

private:
	Layout _lay;
	Bufs _init;
	std::array<float, 4> _g;
	StereoLevel _lvl0;
	StereoLevel _lvl1;
};

}  // namespace

TEST(BasicMixingSseGccAlign, every_member_matches_its_portable_twin)
{
	// The fixed seed makes each run draw the same sequence, so a failure can be reproduced.
	std::mt19937 rng(1234);
	const auto members = all_members();
	Bufs port;
	Bufs vec;
	// Offsets 1 and 3 put the data 4 and 12 bytes past a 16-byte boundary, so unaligned blocks are
	// covered both with separate buffers and in place.
	for (Layout lay : { Layout { false, 0 }, Layout { false, 1 }, Layout { true, 0 }, Layout { true, 3 } })
	{
		for (long n = 0; n <= MAX_LEN; ++n)
		{
			const Scenario sc(rng, lay);
			for (auto const& m : members)
			{
				sc.run(port, m.portable, n);
				sc.run(vec, m.vector, n);
				const std::string where = m.name + " n=" + std::to_string(n) + " offset=" + std::to_string(lay.offset) + (lay.in_place ? " in place" : "");
				// The order must match that of init below, and index 2 must stay the interleaved
				// output, since the bound is doubled for that index.
				const std::array<std::pair<const float*, const float*>, 5> pairs = { {
					{ port.a.data(), vec.a.data() }, { port.b.data(), vec.b.data() }, { port.c.data(), vec.c.data() },
					{ port.d.data(), vec.d.data() }, { port.e.data(), vec.e.data() } } };
				const std::array<const float*, 5> init = { sc.initial().a.data(), sc.initial().b.data(), sc.initial().c.data(), sc.initial().d.data(), sc.initial().e.data() };
				for (size_t bi = 0; bi < pairs.size(); ++bi)
				{
					const float* p = pairs[bi].first;
					const float* q = pairs[bi].second;
					for (size_t i = 0; i < BUF_LEN; ++i)
					{
						// Nothing outside the frames: n floats of a planar buffer, 2n of the interleaved one.
						const long bound = bi == 2 ? 2 * n : n;
						// With offset 1 and n = 3, indices 1 to 3 of a planar buffer count as
						// inside, and 1 to 6 of the interleaved output. At n = 0 the whole buffer
						// is outside and must be unchanged.
						const bool outside = long(i) < sc.offset() || long(i) >= sc.offset() + bound;
						if (outside)
						{
							ASSERT_EQ(init[bi][i], q[i]) << where << " wrote outside, buffer " << bi << " index " << i;
							ASSERT_EQ(init[bi][i], p[i]) << where << " (portable) wrote outside, buffer " << bi << " index " << i;
						}
						else if (m.match == Match::EXACT)
						{
							uint32_t pb;
							uint32_t qb;
							// Comparing the bits is stricter than comparing floats: it tells 0
							// from -0 and accepts a NaN only if its pattern is the same.
							std::memcpy(&pb, p + i, 4);
							std::memcpy(&qb, q + i, 4);
							ASSERT_EQ(pb, qb) << where << " buffer " << bi << " index " << i << ": " << p[i] << " vs " << q[i];
						}
						else
						{
							// Signals lie within 1 and gains within 2 in magnitude, so results
							// here stay around 5 at most and an absolute tolerance is enough.
							ASSERT_NEAR(p[i], q[i], 2e-5f) << where << " buffer " << bi << " index " << i;
						}
					}
				}
			}
		}
	}
}

// Nine frames make two groups of four and a single frame, so the equality has to hold in the
// grouped part and in the remainder.
TEST(BasicMixingSseGccAlign, auto_matrix_with_equal_levels_is_the_constant_form)
{
	alignas(16) std::array<float, 9> il;
	alignas(16) std::array<float, 9> ir;
	for (int i = 0; i < 9; ++i)
	{
		il[size_t(i)] = float(i) * 0.37f - 1.f;
		ir[size_t(i)] = 2.f - float(i) * 0.11f;
	}
	alignas(16) std::array<float, 9> al {};
	alignas(16) std::array<float, 9> ar {};
	alignas(16) std::array<float, 9> bl {};
	alignas(16) std::array<float, 9> br {};
	// Four different levels, one of them negative, make a mixed-up coefficient visible in the
	// result.
	const StereoLevel lvl = level(0.3f, -0.7f, 1.1f, 0.9f);
	BasicMixingSseGccAlign::copy_mat_2_2_vlrauto(al.data(), ar.data(), il.data(), ir.data(), 9, lvl, lvl);
	BasicMixingSseGccAlign::copy_mat_2_2_v(bl.data(), br.data(), il.data(), ir.data(), 9, lvl);
	EXPECT_EQ(bl, al);
	EXPECT_EQ(br, ar);
}
