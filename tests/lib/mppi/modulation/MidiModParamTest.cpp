/*
 * Exercises how a modulation value published by a source passes through a channel into a
 * parameter's destination, is shaped by a curve and a sensitivity, and is read back per voice. The
 * fixture tests use one plain parameter that its SetUp has already linked to a source. The later
 * tests use an envelope amount to check the sum of base value and modulation, which is clamped,
 * cached and compared bit for bit. Observers and counters show who is told, in which order, and
 * when the change count moves.
 */
#include "basic/str_fnc.h"
#include "mppi/params/MidiAutoParam.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/params/ParamNamed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

// A plain MIDI-modulatable parameter, 0..1, that counts its reactions.
class Cutoff
:	public virtual MidiModParam
,	public virtual ParamNamed
{
public:
	using MidiModParam::init;

	// A three-argument init alone would hide the inherited two-argument one by C++ name lookup,
	// hence the using declaration above.
	void init(double d, int a, const char* name) override
	{
		ParamNamed::init(d, a, name);
		MidiModParam::init(d, a);
	}
	void get_unit(char* buf, long len) const override { basic::strncpy_0(buf, "", len); }
	// Natural and normalized values coincide here, so the tests can write expected modulations
	// without converting them.
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }
	// The qualified call skips any override, so a test can compare what the base interface holds
	// with what get_mod answers.
	float core_mod() const { return NormalizedParamInterface::do_get_mod(0); }

	int _nbr_set_val = 0;

private:
	void do_get_name_prefix(char* buf, long len) const override { basic::strncpy_0(buf, "", len); }
	// The leading space counts: the destination's name is expected to read "Cutoff Hz", the
	// parameter's name followed by this text.
	void do_get_name(char* buf, long len) const override { basic::strncpy_0(buf, " Hz", len); }
	// Modulation changes land here too: one publish adds one to the count, and a detach adds
	// another.
	void do_set_val() override { ++_nbr_set_val; }
	void do_print_val(char*, long, double) const override {}
	double do_scan_val(const char*, bool&) const override { return 0.0; }
};

class Recorder : public NotifiedInterface
{
public:
	Recorder(std::string const& name, std::vector<std::string>& trace) : _name(name), _trace(trace) {}
	void notify(NotifierInterface&) override { _trace.push_back(_name); }
	std::string _name;
	// Several recorders share this vector, so it shows their order relative to each other. It must
	// outlive them.
	std::vector<std::string>& _trace;
};

// An amount that notes the change count at the moment it stores what it
// derives from a write: what a reader on another thread could see then.
class WatchedAmt : public ParamAdsrAmt
{
public:
	// Marks that no store was seen, so a write that never gets to do_set_val fails the comparison
	// with the earlier count.
	static constexpr unsigned int NONE = ~0u;
	unsigned int _cnt_at_store = NONE;

private:
	void do_set_val() override
	{
		// Read before the base class stores anything: a count that has already moved here means
		// readers were told too early.
		_cnt_at_store = get_change_count();
		ParamAdsrAmt::do_set_val();
	}
};

// A parameter attached to a source's channel.
class Attached : public ::testing::Test
{
protected:
	// Leaves the sensitivity unset, so a test must set one before it can expect a modulation other
	// than zero.
	void SetUp() override
	{
		_param.init(0.0, 0, "Cutoff");
		_chn.set_source(&_src);
		_chn.add_dest(&_param.use_dest(0));
	}

	// The index is the note the value belongs to, or -1 for a value without a note.
	void send(float value, int index)
	{
		_src.publish(value, index);
	}

	// Members are destroyed in reverse order, so the channel goes before the source and the
	// parameter linked to it.
	Cutoff _param;
	ModSrc _src;
	ModChannel _chn;
};

}  // namespace

TEST(MidiModParam, curves_at_sample_points)
{
	struct Case
	{
		int _curve;
		double _x;
		float _y;
	};
	// Each row is curve, input and expected output. Curve 5 at 0.25, for example, matches 3x² -
	// 2x³ = 0.1875 - 0.03125 = 0.15625, and curve 10 at 0.99 matches floor(15.84) / 16 = 0.9375.
	// The last two rows use numbers just outside the valid range 0..25 and expect 0.
	const Case case_arr[] =
	{
		{ 0, 0.3, 0.3f },
		{ 1, 0.5, 0.75f }, { 2, 0.5, 0.9375f }, { 3, 0.5, 0.25f }, { 4, 0.5, 0.0625f },
		{ 5, 0.25, 0.15625f }, { 5, 0.5, 0.5f },
		{ 6, 0.3, 0.0f }, { 6, 0.5, 0.5f }, { 6, 0.7, 1.0f },
		{ 7, 0.125, 0.5f }, { 7, 0.5, 1.0f },
		{ 8, 0.5, 0.0f }, { 8, 0.875, 0.5f },
		{ 9, 0.7, 0.5f }, { 9, 1.0, 1.0f },
		{ 10, 0.5, 0.5f }, { 10, 0.99, 0.9375f },
		{ 11, 0.5, 0.46875f }, { 11, 1.0, 0.9375f },
		{ 12, 0.05, 0.5f }, { 12, 0.1, 0.0f }, { 12, 1.0, 8.0f / 12 },
		{ 13, 0.25, -0.5f }, { 13, 1.0, 1.0f },
		{ 14, 0.25, -0.75f }, { 14, 0.5, 0.0f },
		{ 15, 0.75, 0.9375f },
		{ 16, 0.0, -1.0f },
		{ 17, 0.75, 0.0625f },
		{ 18, 0.25, -0.5f },
		{ 19, 0.75, 0.5f },
		{ 20, 0.5625, 0.5f },
		{ 21, 0.25, 0.0f }, { 21, 0.96875, 0.84375f },
		{ 22, 0.0, -1.0f }, { 22, 0.7, 0.0f }, { 22, 1.0, 1.0f },
		{ 23, 0.5, 0.0f },
		{ 24, 1.0, 0.875f },
		{ 25, 0.05, 0.0f }, { 25, 1.0, 1.0f / 3 },
		{ 26, 0.5, 0.0f }, { -1, 0.5, 0.0f }
	};
	for (Case const& c : case_arr)
	{
		EXPECT_NEAR(c._y, MidiModParam::map_curve(c._curve, c._x), 1e-6)
			<< "curve " << c._curve << " at " << c._x;
	}
}

TEST(MidiModParam, wild_inputs_stay_finite_on_stepped_curves)
{
	for (int curve = 0; curve < MidiModParam::NBR_CURVES; ++curve)
	{
		for (double x : { -1e300, -3.0, 2.0, 1e300 })
		{
			const float y = MidiModParam::map_curve(curve, x);
			// The other curves are still called, but their results are not checked: squaring
			// 1e300, for instance, already exceeds the range of a double.
			if (curve >= 9 && curve <= 12)
			{
				// NaN and infinity fail this comparison as well, so it covers finiteness along
				// with the bound.
				EXPECT_LT(std::abs(y), 2e9f) << "curve " << curve << " at " << x;
			}
		}
	}
}

TEST(MidiModParam, fresh_parameter_has_no_modulation_until_a_sensitivity_is_set)
{
	Cutoff p;
	p.init(0.0, 0, "Cutoff");
	EXPECT_EQ(1, p.get_nbr_dest());
	EXPECT_EQ(26, p.get_nbr_curve());
	// There is a single destination, and it is returned whatever the index.
	EXPECT_EQ(&p.use_dest(0), &p.use_dest(7));
	EXPECT_EQ("Cutoff Hz", p.use_dest(0).get_name());
	EXPECT_EQ(&p, p.use_dest(0).get_container());
	ModSrc src;
	ModChannel chn;
	chn.set_source(&src);
	chn.add_dest(&p.use_dest(0));
	src.publish(1.0f, -1);
	for (int voice : { -1, 0, 60 })
	{
		// The source published full scale, so a zero here comes from the initial sensitivity.
		EXPECT_EQ(0.0f, p.get_mod(voice));
	}
}

// Mono is the mode a parameter starts in. The value comes with note 60, yet each voice reads 0.8 *
// 0.5 = 0.4, and the base interface holds the same number.
TEST_F(Attached, mono_mode_keeps_one_value_for_every_voice)
{
	_param.set_sensibility(0.5f);
	send(0.8f, 60);
	EXPECT_FLOAT_EQ(0.4f, _param.get_mod(60));
	EXPECT_FLOAT_EQ(0.4f, _param.get_mod(-1));
	EXPECT_FLOAT_EQ(0.4f, _param.get_mod(10));
	EXPECT_FLOAT_EQ(0.4f, _param.core_mod());
}

TEST_F(Attached, poly_mode_keeps_a_value_per_note)
{
	// The mode is chosen before anything is published, because switching it clears the stored
	// values.
	_param.set_poly_mode(true);
	_param.set_sensibility(1.0f);
	send(0.3f, 60);
	send(0.7f, 64);
	EXPECT_FLOAT_EQ(0.3f, _param.get_mod(60));
	EXPECT_FLOAT_EQ(0.7f, _param.get_mod(64));
	// Reading without a note gives the latest value, here the one of note 64.
	EXPECT_FLOAT_EQ(0.7f, _param.get_mod(-1));
	// A valid note that has received nothing reads zero, not the latest value.
	EXPECT_EQ(0.0f, _param.get_mod(10));
	// A voice index outside the note table reads the latest value.
	EXPECT_FLOAT_EQ(0.7f, _param.get_mod(128));
	EXPECT_FLOAT_EQ(0.7f, _param.get_mod(5000));

	// An index beyond the notes is stored as the latest value only.
	send(0.2f, 200);
	EXPECT_FLOAT_EQ(0.3f, _param.get_mod(60));
	EXPECT_FLOAT_EQ(0.2f, _param.get_mod(-1));

	// A value without a note is every voice's.
	send(0.5f, -1);
	for (int voice : { -1, 10, 60, 64 })
	{
		EXPECT_FLOAT_EQ(0.5f, _param.get_mod(voice));
	}

	// Switching modes clears what was stored.
	send(0.9f, 60);
	_param.set_poly_mode(false);
	EXPECT_EQ(0.0f, _param.get_mod(60));
	_param.set_poly_mode(true);
	// Going back to poly mode does not bring the earlier 0.9 back.
	EXPECT_EQ(0.0f, _param.get_mod(60));
}

TEST_F(Attached, curve_and_sensitivity_shape_the_value)
{
	_param.set_curve(13);
	_param.set_sensibility(-2.0f);
	send(0.25f, -1);
	// Curve 13 turns 0.25 into 2 * 0.25 - 1 = -0.5, and the sensitivity of -2 makes that 1.
	EXPECT_FLOAT_EQ(1.0f, _param.get_mod(-1));
	EXPECT_EQ(13, _param.get_curve());
	// map_mod applies the curve alone: 2 * 0.75 - 1 = 0.5, without the factor of -2.
	EXPECT_FLOAT_EQ(0.5f, _param.map_mod(0.75f));
}

TEST_F(Attached, observers_hear_new_values_core_first_and_detaching_tells_only_the_core)
{
	std::vector<std::string> trace;
	Recorder core("core", trace);
	Recorder mod("mod", trace);
	_param.set_observer(&core);
	_param.set_notified_for_mod_change(&mod);
	_param.set_sensibility(1.0f);
	_param.set_curve(0);
	// Changing the sensitivity or the curve tells the modulation observer once each and leaves the
	// core observer out.
	EXPECT_EQ((std::vector<std::string>{ "mod", "mod" }), trace);
	trace.clear();

	_param._nbr_set_val = 0;
	send(0.6f, -1);
	EXPECT_EQ((std::vector<std::string>{ "core", "mod" }), trace);
	EXPECT_EQ(1, _param._nbr_set_val);
	trace.clear();

	_chn.remove_dest(&_param.use_dest(0));
	EXPECT_EQ((std::vector<std::string>{ "core" }), trace);
	// Detaching drops the modulation to zero, which counts as one more change of value after the
	// publish.
	EXPECT_EQ(2, _param._nbr_set_val);
	EXPECT_EQ(0.0f, _param.get_mod(-1));
	EXPECT_EQ(0.0f, _param.core_mod());
}

TEST_F(Attached, a_value_arriving_while_detached_clears_the_modulation)
{
	_param.set_sensibility(1.0f);
	send(0.6f, -1);
	// This unlinks from the destination's side instead of through remove_dest. The direct call
	// that follows plays a value still on its way.
	_param.use_dest(0).set_channel(nullptr);
	_param.mod_value_changed(&_param.use_dest(0));
	EXPECT_EQ(0.0f, _param.get_mod(-1));
}

TEST(MidiAutoParam, modulated_value_is_cached_and_clamped)
{
	ParamAdsrAmt amt;
	amt.init(0.8, 0, "Env");
	ModSrc src;
	ModChannel chn;
	chn.set_source(&src);
	chn.add_dest(&amt.use_dest(0));
	amt.set_sensibility(0.3f);
	// The amount runs from -1 to 1, so 0.8 is (0.8 + 1) / 2 = 0.9 when normalized.
	EXPECT_FLOAT_EQ(0.9f, amt.get_norm_val());
	src.publish(1.0f, -1);
	// 0.9 + 0.3 = 1.2 is clamped to 1 before it is converted back.
	EXPECT_DOUBLE_EQ(1.0, amt.get_mod_val(-1));

	amt.set_sensibility(-1.2f);
	src.publish(1.0f, -1);
	// 0.9 - 1.2 = -0.3 is clamped to 0, the bottom of the range, which is -1.
	EXPECT_DOUBLE_EQ(-1.0, amt.get_mod_val(-1));

	// A voice is computed afresh from that voice's value.
	amt.set_poly_mode(true);
	amt.set_sensibility(-0.4f);
	src.publish(1.0f, 60);
	// 0.9 - 0.4 = 0.5 is the middle of the range. Voice 61 got no value and keeps the plain 0.8.
	EXPECT_NEAR(0.0, amt.get_mod_val(60), 1e-6);
	EXPECT_NEAR(0.8, amt.get_mod_val(61), 1e-6);
	// The cache follows set_val too.
	amt.set_val(0.0);
	// The new base is 0.5 normalized, and 0.5 - 0.4 = 0.1 converts to -0.8.
	EXPECT_NEAR(-0.8, amt.get_mod_val(-1), 1e-6);
}

// Voices share one converted value unless the modulation comes per note:
// after every kind of change each voice still reads, to the last bit, what
// its own note's modulation gives, and the voice-independent reading what
// the modulation without a note gives.
TEST(MidiAutoParam, every_voice_reads_its_own_modulated_value_after_any_change)
{
	ParamAdsrAmt amt;
	ModSrc src;
	ModChannel chn;
	// The steps run in this order on the same objects, each starting from the state the previous
	// one left, so moving one changes what the later ones test.
	const struct { const char* _what; std::function<void()> _act; } step_arr[] =
	{
		{ "start", [&] { amt.init(0.3, 0, "Env"); } },
		{ "attach", [&] { chn.set_source(&src); chn.add_dest(&amt.use_dest(0)); } },
		{ "sensitivity", [&] { amt.set_sensibility(0.3f); } },
		{ "value without a note", [&] { src.publish(0.7f, -1); } },
		{ "sensitivity again", [&] { amt.set_sensibility(-0.45f); } },
		{ "plain value", [&] { amt.set_val(0.1234567); } },
		{ "poly mode", [&] { amt.set_poly_mode(true); } },
		{ "value of a note", [&] { src.publish(0.9f, 60); } },
		{ "value of another note", [&] { src.publish(0.2f, 64); } },
		{ "value without a note in poly mode", [&] { src.publish(0.35f, -1); } },
		{ "sensitivity in poly mode", [&] { amt.set_sensibility(0.8f); } },
		{ "mono mode", [&] { amt.set_poly_mode(false); } },
		{ "normalized value", [&] { amt.set_norm_val(0.777f); } },
		{ "detach", [&] { chn.remove_dest(&amt.use_dest(0)); } },
	};
	for (auto const& s : step_arr)
	{
		s._act();
		// Notes 60 and 64 get values of their own in poly mode; the other voices do not.
		for (int voice : { 0, 10, 60, 64, 127 })
		{
			// The sum and the clamp are in single precision, and the comparison is exact, so this
			// expression must keep the same types and order of operations as the parameter's own
			// computation.
			const double fresh = amt.denormalize_val(std::clamp(amt.get_norm_val() + amt.get_mod(voice), 0.0f, 1.0f));
			EXPECT_EQ(fresh, amt.get_mod_val(voice)) << s._what << ", voice " << voice;
		}
		// The voice-independent value, which the parameter's own modulator
		// reads, in single precision.
		const double fresh = amt.denormalize_val(std::clamp(amt.get_norm_val() + amt.get_mod(-1), 0.0f, 1.0f));
		EXPECT_EQ(double(float(fresh)), amt.get_mod_val(-1)) << s._what << ", no voice";
	}
}

// A reader that saw a change count may skip the value until the count moves
// again: so the count moves only once the value a voice reads is stored,
// whichever way the write comes.
TEST(MidiAutoParam, the_change_count_moves_after_the_value_a_reader_gets)
{
	WatchedAmt amt;
	amt.init(0.3, 0, "Env");
	ModSrc src;
	ModChannel chn;
	chn.set_source(&src);
	chn.add_dest(&amt.use_dest(0));
	amt.set_sensibility(0.5f);
	const struct { const char* _what; std::function<void()> _act; } write_arr[] =
	{
		{ "plain value", [&] { amt.set_val(0.61); } },
		{ "normalized value", [&] { amt.set_norm_val(0.42f); } },
		{ "modulation", [&] { src.publish(0.8f, -1); } },
		{ "detach", [&] { chn.remove_dest(&amt.use_dest(0)); } },
	};
	for (auto const& w : write_arr)
	{
		const unsigned int before = amt.get_change_count();
		amt._cnt_at_store = WatchedAmt::NONE;
		w._act();
		EXPECT_EQ(before, amt._cnt_at_store) << w._what;
		// Only a difference is required, since a write may move the count by more than one.
		EXPECT_NE(before, amt.get_change_count()) << w._what;
	}
}

