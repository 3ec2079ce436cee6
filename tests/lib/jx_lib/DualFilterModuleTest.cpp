#include "jx_lib/DualFilterModule.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using jx_lib::FilterModule;

namespace
{

using Dual = jx_lib::DualFilterModule<FilterModule>;

constexpr long XF = Dual::XFADE_LEN;

// A dual filter beside two stand-alone modules that replay what its active
// and incoming modules must do, so every output sample can be checked
// against the crossfade formula.
class DualFilterFixture : public testing::Test
{
protected:
	void SetUp() override
	{
		_dual.set_freq(900);
		_dual.set_reso(0.4f);
		_dual.set_fatness(0.5f);
		for (auto& m : _ref)
		{
			m = std::make_unique<FilterModule>();
			m->set_freq(900);
			m->set_reso(0.4f);
			m->set_fatness(0.5f);
		}
		_in = dsp_test::make_noise(4096, 0.5f);
	}

	// Runs n samples through the dual filter from position pos.
	std::vector<float> run(long pos, long n)
	{
		std::vector<float> out(_in.begin() + pos, _in.begin() + pos + n);
		_dual.process_block(out.data(), out.data(), n);
		return out;
	}

	// The incoming reference takes the new type from silence.
	void ref_start(int idx, int type)
	{
		_ref[idx]->set_type(type);
		_ref[idx]->update_filter();
		_ref[idx]->clear_buffers();
	}

	// Expected output of a crossfade from ref a to ref b, fade position xf0
	// at input position pos.
	std::vector<float> ref_xfade(int a, int b, long pos, long n, long xf0)
	{
		std::vector<float> oa(n);
		std::vector<float> ob(n);
		_ref[a]->process_block(oa.data(), _in.data() + pos, n);
		_ref[b]->process_block(ob.data(), _in.data() + pos, n);
		std::vector<float> out(n);
		for (long i = 0; i < n; ++i)
		{
			const float x = float(xf0 + i) / float(XF);
			out[i] = oa[i] + (ob[i] - oa[i]) * x;
		}
		return out;
	}

	std::vector<float> ref_plain(int a, long pos, long n)
	{
		std::vector<float> out(n);
		_ref[a]->process_block(out.data(), _in.data() + pos, n);
		return out;
	}

	static void expect_near(const std::vector<float>& exp, const std::vector<float>& act)
	{
		ASSERT_EQ(exp.size(), act.size());
		for (size_t i = 0; i < exp.size(); ++i)
		{
			ASSERT_NEAR(exp[i], act[i], 1e-5f) << "sample " << i;
		}
	}

	Dual _dual;
	std::unique_ptr<FilterModule> _ref[2];
	std::vector<float> _in;
};

}  // namespace

TEST_F(DualFilterFixture, NewDualFilterIsSteadyOnModuleZero)
{
	Dual d;
	EXPECT_EQ(0, d.get_active_index());
	EXPECT_EQ(1, d.get_incoming_index());
	EXPECT_FALSE(d.is_crossfading());
	EXPECT_FALSE(d.is_change_pending());
	EXPECT_EQ(XF, d.get_xfade_pos());
	EXPECT_EQ(4, d.use_module(0).get_type());
	EXPECT_EQ(4, d.use_module(1).get_type());
	EXPECT_GE(Dual::get_max_process_len(), Dual::DEFAULT_MAX_PROCESS_LEN);
}

TEST_F(DualFilterFixture, SteadyStateRunsTheActiveModuleAlone)
{
	expect_near(ref_plain(0, 0, 64), run(0, 64));
	_dual.set_type(4);
	EXPECT_FALSE(_dual.is_change_pending());
	expect_near(ref_plain(0, 64, 64), run(64, 64));
}

TEST_F(DualFilterFixture, TypeChangeCrossfadesOverTwoBlocksOf64)
{
	expect_near(ref_plain(0, 0, 64), run(0, 64));
	_dual.set_type(26);
	EXPECT_TRUE(_dual.is_change_pending());
	EXPECT_EQ(26, _dual.get_requested_type());
	EXPECT_EQ(4, _dual.use_module(1).get_type()) << "nothing happens before the block";

	ref_start(1, 26);
	expect_near(ref_xfade(0, 1, 64, 64, 0), run(64, 64));
	EXPECT_TRUE(_dual.is_crossfading());
	EXPECT_FALSE(_dual.is_change_pending());
	EXPECT_EQ(64, _dual.get_xfade_pos());
	EXPECT_EQ(0, _dual.get_active_index());

	expect_near(ref_xfade(0, 1, 128, 64, 64), run(128, 64));
	EXPECT_FALSE(_dual.is_crossfading());
	EXPECT_EQ(1, _dual.get_active_index());
	EXPECT_EQ(0, _dual.get_incoming_index());

	expect_near(ref_plain(1, 192, 64), run(192, 64));
}

TEST_F(DualFilterFixture, CrossfadeEndingMidBlockGoesOnWithTheNewModule)
{
	_dual.set_type(29);
	ref_start(1, 29);
	expect_near(ref_xfade(0, 1, 0, 48, 0), run(0, 48));
	EXPECT_EQ(48, _dual.get_xfade_pos());
	expect_near(ref_xfade(0, 1, 48, 64, 48), run(48, 64));

	// 16 samples finish the crossfade, the other 48 come from module 1 alone.
	const auto out = run(112, 64);
	auto exp = ref_xfade(0, 1, 112, 16, 112);
	const auto rest = ref_plain(1, 128, 48);
	exp.insert(exp.end(), rest.begin(), rest.end());
	expect_near(exp, out);
	EXPECT_EQ(1, _dual.get_active_index());
}

TEST_F(DualFilterFixture, LaterRequestReplacesEarlierAndOwnTypeDoesNotCancel)
{
	_dual.set_type(12);
	_dual.set_type(27);
	_dual.set_type(4);   // the active module's own type
	EXPECT_TRUE(_dual.is_change_pending());
	EXPECT_EQ(27, _dual.get_requested_type());
	run(0, 64);
	EXPECT_EQ(27, _dual.use_module(1).get_type());
}

TEST_F(DualFilterFixture, RequestDuringCrossfadeStartsASecondOneAfterIt)
{
	_dual.set_type(26);
	ref_start(1, 26);
	expect_near(ref_xfade(0, 1, 0, 64, 0), run(0, 64));

	// Compared with the incoming type: the same type is no request...
	_dual.set_type(26);
	EXPECT_FALSE(_dual.is_change_pending());
	// ...another one waits.
	_dual.set_type(0);
	EXPECT_TRUE(_dual.is_change_pending());
	expect_near(ref_xfade(0, 1, 64, 64, 64), run(64, 64));
	EXPECT_FALSE(_dual.is_crossfading());
	EXPECT_TRUE(_dual.is_change_pending());
	EXPECT_EQ(1, _dual.get_active_index());

	// Module 0 now takes type 0 from silence and fades in.
	ref_start(0, 0);
	expect_near(ref_xfade(1, 0, 128, 100, 0), run(128, 100));
	EXPECT_EQ(100, _dual.get_xfade_pos());
	EXPECT_EQ(0, _dual.use_module(0).get_type());
	expect_near(ref_xfade(1, 0, 228, 28, 100), run(228, 28));
	EXPECT_EQ(0, _dual.get_active_index());
}

TEST_F(DualFilterFixture, SettingsDuringCrossfadeReachBothModules)
{
	_dual.set_type(22);
	ref_start(1, 22);
	expect_near(ref_xfade(0, 1, 0, 32, 0), run(0, 32));
	_dual.set_freq(3000);
	_dual.set_reso(0.9f);
	_dual.set_fatness(0.1f);
	_dual.set_sample_freq(48000);
	for (auto& m : _ref)
	{
		m->set_freq(3000);
		m->set_reso(0.9f);
		m->set_fatness(0.1f);
		m->set_sample_freq(48000);
	}
	for (int k = 0; k < 2; ++k)
	{
		EXPECT_EQ(3000.f, _dual.use_module(k).get_freq());
		EXPECT_EQ(48000.f, _dual.use_module(k).get_sample_freq());
		EXPECT_FALSE(_dual.use_module(k).use_breed().is_update_needed()) << "module " << k;
	}
	expect_near(ref_xfade(0, 1, 32, 64, 32), run(32, 64));
}

TEST_F(DualFilterFixture, OutOfRangeRequestIsIgnored)
{
	_dual.set_type(-1);
	_dual.set_type(30);
	EXPECT_FALSE(_dual.is_change_pending());
}

// A block longer than the scratch buffers is crossfaded in pieces (the
// sanitizer build catches any overrun).
TEST_F(DualFilterFixture, LongBlockIsCrossfadedInPieces)
{
	const long n = Dual::get_max_process_len() + 40;
	ASSERT_LE(n + 64, long(_in.size()));
	_dual.set_type(3);
	ref_start(1, 3);
	const long xf = std::min(n, XF);
	auto exp = ref_xfade(0, 1, 0, xf, 0);
	if (n > xf)
	{
		const auto rest = ref_plain(1, xf, n - xf);
		exp.insert(exp.end(), rest.begin(), rest.end());
	}
	expect_near(exp, run(0, n));
}

TEST_F(DualFilterFixture, ClearBuffersSilencesBothModules)
{
	run(0, 256);
	_dual.set_type(26);
	run(256, 64);
	_dual.clear_buffers();
	std::vector<float> out(64, 0.f);
	_dual.process_block(out.data(), out.data(), 64);
	EXPECT_EQ(std::vector<float>(64, 0.f), out);
}

// Both modules are silent after a clear: a type asked for before it, or a
// crossfade it cuts short, is taken at once.
TEST_F(DualFilterFixture, AClearTakesTheRequestedTypeAtOnce)
{
	for (bool xfade_flag : { false, true })
	{
		SCOPED_TRACE(xfade_flag);
		Dual d;
		d.set_freq(900);
		d.set_reso(0.4f);
		d.set_fatness(0.5f);
		d.set_type(26);
		if (xfade_flag)
		{
			std::vector<float> out(_in.begin(), _in.begin() + 64);
			d.process_block(out.data(), out.data(), 64);
			ASSERT_TRUE(d.is_crossfading());
		}
		d.clear_buffers();
		EXPECT_FALSE(d.is_crossfading());
		EXPECT_FALSE(d.is_change_pending());
		EXPECT_EQ(26, d.use_module(d.get_active_index()).get_type());
		ref_start(0, 26);
		std::vector<float> out(_in.begin(), _in.begin() + 256);
		d.process_block(out.data(), out.data(), 256);
		expect_near(ref_plain(0, 0, 256), out);
	}
}

// A silent filter that skips a stretch of silence is left where running the
// silence through it leaves it: a type change and its crossfade, and each
// module's smoothing of its level, go on alike, in whole blocks and in parts
// of a longer stretch. The sound after is the same, bit for bit, for every
// kind of filter.
TEST_F(DualFilterFixture, skipping_silence_leaves_the_filter_where_running_it_leaves_it)
{
	struct Part
	{
		long len;
		long tick_len;
		long rest;
	};
	const std::vector<Part> whole = { { 64, 64, 64 }, { 64, 64, 64 }, { 64, 64, 64 } };
	const std::vector<Part> split = { { 20, 64, 64 }, { 44, -1, 44 }, { 100, 64, 100 }, { 1, 64, 64 }, { 63, -1, 63 } };
	const int type_arr[] = { 4, 5, 11, 14, 17, 22, 26, 27, 29 };
	for (int type : type_arr)
	{
		for (auto const* parts : { &whole, &split })
		{
			SCOPED_TRACE(testing::Message() << "type " << type << (parts == &whole ? ", whole blocks" : ", parts"));
			Dual ran;
			Dual skipped;
			for (Dual* d : { &ran, &skipped })
			{
				d->set_freq(900);
				d->set_reso(0.4f);
				d->set_fatness(0.5f);
				d->clear_buffers();
				// A new type and a level that moves.
				d->set_type(type);
				d->set_reso(0.9f);
				d->set_fatness(0.1f);
				d->update_filter();
			}
			for (Part const& p : *parts)
			{
				std::vector<float> zero(size_t(p.len), 0.0f);
				ran.process_block_part(zero.data(), zero.data(), p.len, p.tick_len, p.rest);
				skipped.skip_block_part(p.len, p.tick_len, p.rest);
			}
			EXPECT_EQ(ran.get_active_index(), skipped.get_active_index());
			EXPECT_EQ(ran.is_crossfading(), skipped.is_crossfading());
			EXPECT_EQ(ran.get_xfade_pos(), skipped.get_xfade_pos());
			EXPECT_EQ(ran.is_change_pending(), skipped.is_change_pending());
			std::vector<float> a(_in.begin(), _in.begin() + 300);
			std::vector<float> b = a;
			ran.process_block_part(a.data(), a.data(), 300, 64, 300);
			skipped.process_block_part(b.data(), b.data(), 300, 64, 300);
			EXPECT_EQ(0, std::memcmp(a.data(), b.data(), sizeof(float) * a.size()));
		}
	}
}
