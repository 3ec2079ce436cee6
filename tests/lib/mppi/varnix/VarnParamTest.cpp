/*
 * Checks the Varnix keyboard settings, first as single parameters and then together inside a DSP
 * part. The parameter tests convert between normalized and plain values, print them and scan typed
 * text back, with out-of-range input clamped and unreadable text refused. The DSP part tests
 * change settings, run an audio tick and compare the calls that reach a recording manager, joined
 * into one text. Reading that record empties it, so an expected text covers the calls since the
 * last reading, in their order.
 */
#include "basic/str_fnc.h"
#include "mppi/hidden/HPDspPart.h"
#include "mppi/varnix/ParamMKbdMidiCh.h"
#include "mppi/varnix/ParamMKbdMode.h"
#include "mppi/varnix/ParamMKbdSensit.h"
#include "mppi/varnix/ParamMKbdTime.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/varnix/VarnAlgoMgrMultiInterface.h"
#include "mppi/varnix/VarnDspPart.h"
#include "mppi/varnix/VarnKbdOffset.h"

#include "fuzz/Targets.h"
#include "lib/mppi/support/VarnStubs.h"
#include "support/FuzzCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

// Indexed by mode number, so the order matters. The count must equal what do_get_nbr_modes
// returns, and do_get_mode_name relies on a mode from 0 to 6.
const char* const MODE_NAMES[] = {
	"Morphing", "Morphing Back&Forth", "LFO Modifier MW", "LFO Modifier Notes",
	"Multi-parameter Ctrl", "Mutate", "Part mutation"
};

// A Varnix manager that writes down the settings it is given.
class TraceMgr : public VarnAlgoMgrMultiInterface
{
public:
	void do_set_mode(int mode) override { add("mode " + std::to_string(mode)); }
	int do_get_mode() const override { return -1; }
	int do_get_nbr_modes() const override { return 7; }
	int do_get_mode_name(int mode, char* buf, int len) const override
	{
		if (_throw_flag)
		{
			throw std::runtime_error("no names");
		}
		basic::strncpy_0(buf, MODE_NAMES[mode], len);
		return 0;
	}
	// Rate and ticks leave no entry, so a tick that applies nothing keeps the trace empty.
	void do_set_sample_freq(float) override {}
	void do_tick(long) override {}
	void do_set_activity(bool flag) override { add(flag ? "on" : "off"); }
	bool do_get_activity() const override { return false; }
	void do_set_base_key(int note) override { add("base " + std::to_string(note)); }
	int do_get_base_key() const override { return 0; }
	void do_set_channel(int chn) override { add("chn " + std::to_string(chn)); }
	int do_get_channel() const override { return -1; }
	void do_set_sensitivity(float s) override { add("sens " + fmt(s)); }
	float do_get_sensitivity() const override { return 0; }
	void do_set_max_morph_time(float t) override { add("time " + fmt(t)); }
	float do_get_max_morph_time() const override { return 0; }
	void do_set_kbd_loop(bool flag) override { add(flag ? "loop" : "noloop"); }
	bool do_get_kbd_loop() const override { return false; }

	std::string take()
	{
		std::string trace;
		trace.swap(_trace);
		return trace;
	}

	bool _throw_flag = false;

private:
	static std::string fmt(float x)
	{
		// %g drops trailing zeros: 1.0 is recorded as 1 and 256.0 as 256, the form the expected
		// texts use.
		char txt_0[32];
		std::snprintf(txt_0, sizeof(txt_0), "%g", double(x));
		return txt_0;
	}
	void add(std::string const& s) { _trace += (_trace.empty() ? "" : ", ") + s; }

	std::string _trace;
};

std::string print_at(NormalizedParamInterface const& param, double val)
{
	char txt_0[128];
	param.print_val(txt_0, sizeof(txt_0), val);
	return txt_0;
}

struct ScanCase
{
	const char* _txt;
	bool _ok;
	double _val;
};

void check_scans(NormalizedParamInterface const& param, std::vector<ScanCase> const& case_list)
{
	for (ScanCase const& c : case_list)
	{
		bool ok = false;
		const double val = param.scan_val(c._txt, ok);
		EXPECT_EQ(ok, c._ok) << '"' << c._txt << '"';
		// The value counts only when the text was meant to be read and was; the 0 in refused cases
		// is a filler.
		if (c._ok && ok)
		{
			EXPECT_DOUBLE_EQ(val, c._val) << '"' << c._txt << '"';
		}
	}
}

TEST(VarnParamMKbdTest, ModeNumbersNamesAndTexts)
{
	TraceMgr mgr;
	ParamMKbdMode param(mgr);
	char name_0[64];
	param.get_name(name_0, sizeof(name_0));
	EXPECT_STREQ(name_0, "Varnix Kbd Mode");
	EXPECT_EQ(param.get_range_type(), NormalizedParamInterface::RangeType_STEPPED);
	EXPECT_EQ(param.get_nbr_modes(), 7);
	EXPECT_DOUBLE_EQ(param.denormalize_val(0.5f), 3.0);
	EXPECT_FLOAT_EQ(param.normalize_val(6.0), 1.0f);
	EXPECT_DOUBLE_EQ(param.denormalize_val(1.5f), 6.0) << "out of range: clamped";
	EXPECT_DOUBLE_EQ(param.denormalize_val(-0.5f), 0.0);
	for (int mode = 0; mode < 7; ++mode)
	{
		const std::string txt = print_at(param, mode);
		EXPECT_EQ(txt, MODE_NAMES[mode]);
		bool ok = false;
		EXPECT_DOUBLE_EQ(param.scan_val(txt.c_str(), ok), mode) << txt;
		EXPECT_TRUE(ok);
		EXPECT_DOUBLE_EQ(param.denormalize_val(param.normalize_val(mode)), mode);
	}
	EXPECT_EQ(print_at(param, 9.0), "Part mutation");
	// Scanning ignores case and finds a name inside longer text. The first case begins with the
	// whole name of mode 0, Morphing, yet must give 1, so the longer name has to win. Numbers
	// count from 0 and are clamped: 12 gives 6.
	check_scans(param, {
		{ "morphing back&forth", true, 1 },
		{ "MUTATE", true, 5 },
		{ "the part mutation mode", true, 6 },
		{ "4", true, 4 },
		{ "12", true, 6 },
		{ "-3", true, 0 },
		{ "shuffle", false, 0 },
		{ "", false, 0 },
	});
}

TEST(VarnParamMKbdTest, ChannelNumbersNamesAndTexts)
{
	ParamMKbdMidiCh param;
	char name_0[64];
	param.get_name(name_0, sizeof(name_0));
	EXPECT_STREQ(name_0, "Varnix Kbd Channel");
	EXPECT_DOUBLE_EQ(param.denormalize_val(0.0f), -1.0);
	EXPECT_DOUBLE_EQ(param.denormalize_val(1.0f), 15.0);
	EXPECT_DOUBLE_EQ(param.denormalize_val(2.0f), 15.0);
	EXPECT_FLOAT_EQ(param.normalize_val(-1.0), 0.0f);
	EXPECT_EQ(print_at(param, -1), "Omni");
	EXPECT_EQ(print_at(param, 15), "16");
	for (int chn = -1; chn < 16; ++chn)
	{
		EXPECT_EQ(print_at(param, chn), ParamMKbdMidiCh::CH_NAME_0[chn + 1]);
		bool ok = false;
		EXPECT_DOUBLE_EQ(param.scan_val(print_at(param, chn).c_str(), ok), chn);
		EXPECT_TRUE(ok);
		EXPECT_DOUBLE_EQ(param.denormalize_val(param.normalize_val(chn)), chn);
	}
	// Typed numbers are the printed ones, one above the plain value: 16 gives 15, and 0 falls on
	// Omni. A number after other text is accepted, as in chn 10.
	check_scans(param, {
		{ "omni", true, -1 },
		{ "0", true, -1 },
		{ "16", true, 15 },
		{ "chn 10", true, 9 },
		{ "none", false, 0 },
	});
}

// The two forms differ at the low end. Plain goes from -1 (Off) to 9, a span of 10, so value 1
// sits at (1 + 1) / 10 = 0.2. The looping form adds -2 (All) below, a span of 11, which puts Off
// at 1/11.
TEST(VarnParamMKbdTest, KeyOffsetPlainAndLooping)
{
	ParamMKbdOffset plain;
	ParamMKbdOffsetLoop loop;
	char txt_0[64];
	plain.get_name(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, "Varnix Kbd Offset");
	plain.get_unit(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, "Octave");
	EXPECT_DOUBLE_EQ(plain.denormalize_val(0.0f), -1.0);
	EXPECT_DOUBLE_EQ(plain.denormalize_val(1.0f), 9.0);
	EXPECT_FLOAT_EQ(plain.normalize_val(1.0), 0.2f);
	EXPECT_DOUBLE_EQ(loop.denormalize_val(0.0f), -2.0);
	EXPECT_DOUBLE_EQ(loop.denormalize_val(1.0f), 9.0);
	EXPECT_FLOAT_EQ(loop.normalize_val(-1.0), 1.0f / 11.0f);
	EXPECT_EQ(print_at(plain, -1), "Off");
	EXPECT_EQ(print_at(plain, 1), "2");
	EXPECT_EQ(print_at(plain, -2), "Off") << "the plain form has no All";
	EXPECT_EQ(print_at(loop, -2), "All");
	EXPECT_EQ(print_at(loop, 9), "10");
	// The shortened "of" is enough for Off, but a number after a word is refused, unlike in the
	// channel setting, and All belongs to the looping form.
	check_scans(plain, {
		{ "10", true, 9 },
		{ "Off", true, -1 },
		{ "of", true, -1 },
		{ "1", true, 0 },
		{ "Octave 3", false, 0 },
		{ "All", false, 0 },
		{ "", false, 0 },
	});
	check_scans(loop, {
		{ "all", true, -2 },
		{ "off", true, -1 },
		{ "3", true, 2 },
	});
}

TEST(VarnParamMKbdTest, SensitivityPercent)
{
	ParamMKbdSensit param;
	char txt_0[64];
	param.get_name(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, "Varnix Kbd Sens");
	EXPECT_EQ(param.get_range_type(), NormalizedParamInterface::RangeType_CONTINUOUS);
	EXPECT_EQ(print_at(param, 1.0), "+100.00");
	EXPECT_EQ(print_at(param, 0.0), "+0.00");
	// Text is in percent while the value is 0 to 1: 50 becomes 0.5. 150 and -10 are clamped to the
	// ends, but nan is refused.
	check_scans(param, {
		{ "50", true, 0.5 },
		{ "150", true, 1.0 },
		{ "-10", true, 0.0 },
		{ "nan", false, 0 },
		{ "half", false, 0 },
	});
}

TEST(VarnParamMKbdTest, MorphTimeInBeatsShownInTheTimeUnit)
{
	typedef ParamMKbdTime<TimeUnit::BasicUnitType_BEAT> ParamTime;
	TimeUnit unit;
	unit.set_unit(TimeUnit::UnitType_S);
	unit.set_tempo(120);
	ParamTime param;
	// The parameter goes on using this unit object, not a copy: the tempo change below alters what
	// it prints.
	param.init(2.0, 0, unit);
	char txt_0[64];
	param.get_name(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, "Varnix morph time");
	param.get_unit(txt_0, sizeof(txt_0));
	EXPECT_STREQ(txt_0, unit.get_unit_txt_0());
	EXPECT_DOUBLE_EQ(param.get_val(), 2.0);
	EXPECT_FLOAT_EQ(param.get_norm_val(), param.normalize_val(2.0));
	EXPECT_DOUBLE_EQ(param.denormalize_val(1.0f), 256.0);
	EXPECT_DOUBLE_EQ(param.denormalize_val(0.0f), 0.0);
	EXPECT_NEAR(param.normalize_val(256.0), 1.0f, 1e-7f);
	EXPECT_FLOAT_EQ(param.normalize_val(-5.0), 0.0f) << "no logarithm of a negative number";
	EXPECT_NEAR(param.denormalize_val(param.normalize_val(3.5)), 3.5, 1e-4);

	// 2 beats at 120 BPM last 2 * 60 / 120 = 1 second; at 60 BPM the same value lasts 2.
	EXPECT_EQ(print_at(param, 2.0), "1.0000");
	unit.set_tempo(60);
	EXPECT_EQ(print_at(param, 2.0), "2.0000");
	check_scans(param, {
		{ "3", true, 3.0 },                 // seconds at 60 BPM: 3 beats
		{ "500 ms", true, 0.5 },
		{ "1000", true, 256.0 },            // longer than 256 beats
		{ "soon", false, 0 },
	});
}

class VarnDspPartTest : public ::testing::Test
{
protected:
	VarnDspPartTest()
	{
		// The synth core and the effect register one hidden parameter each first.
		use_layer().register_param(HPDspMgrInterface::ParamSPtr(new ParamReserved));
		use_layer().register_param(HPDspMgrInterface::ParamSPtr(new ParamReserved));
		_dsp.get_time_unit().set_tempo(120);
		// The reserved parameters must be registered before this call, since numbers follow the
		// order of registration and the tests count on 2 to 6 for the settings. The 1 is the
		// starting offset octave, and false selects the offset form without All.
		_dsp.init_varn(_mgr, 1, false);
		_dsp.set_sample_freq_varn(44100);
	}
	~VarnDspPartTest() override { _dsp.restore_varn(); }

	HPDspMgrInterface& use_layer() { return _dsp.use_hp_dsp_mgr(); }
	NormalizedParamInterface& layer_param(int index) { return use_layer().use_param_ref(index); }

	TraceMgr _mgr;
	// Declared after the manager so that it is destroyed first; it keeps calling the manager given
	// to init_varn.
	plx_test::VarnDspStub _dsp;
};

TEST_F(VarnDspPartTest, SettingsTakeHiddenNumbersTwoToSix)
{
	ASSERT_EQ(use_layer().get_nbr_param(), 7);
	const char* const names[] = { "Varnix Kbd Mode", "Varnix Kbd Channel", "Varnix Kbd Offset", "Varnix Kbd Sens", "Varnix morph time" };
	const double defaults[] = { 0, -1, 1, 1.0, 2.0 };
	VarnParamMgr& mgr = *_dsp.use_param_mgr();
	for (int p = 0; p < VarnParamMgr::Param_NBR_ELT; ++p)
	{
		NormalizedParamInterface& param = layer_param(2 + p);
		EXPECT_EQ(&param, mgr.use_param(VarnParamMgr::Param(p)));
		char name_0[64];
		param.get_name(name_0, sizeof(name_0));
		EXPECT_STREQ(name_0, names[p]);
		EXPECT_DOUBLE_EQ(param.get_val(), defaults[p]) << names[p];
		EXPECT_EQ(param.get_observer(), &mgr);
	}
	EXPECT_EQ(print_at(layer_param(4), layer_param(4).get_val()), "2") << "zone from note 12";
	EXPECT_NE(dynamic_cast<ParamMKbdOffset*>(&layer_param(4)), nullptr);
}

TEST_F(VarnDspPartTest, NothingReachesTheManagerUntilAChangeThenAllFive)
{
	_dsp.tick_varn(64);
	_dsp.tick_varn(64);
	EXPECT_EQ(_mgr.take(), "");
	// A tempo change leaves the sending to the next tick, which passes on the five settings
	// together. The time is sent in seconds: 2 beats at 120 BPM is 1.
	_dsp.update_tempo_varn();
	EXPECT_EQ(_mgr.take(), "") << "applied on the audio tick only";
	_dsp.tick_varn(64);
	EXPECT_EQ(_mgr.take(), "base 12, noloop, on, mode 0, chn -1, sens 1, time 1");
	_dsp.tick_varn(64);
	EXPECT_EQ(_mgr.take(), "");
}

TEST_F(VarnDspPartTest, ChangesAppliedOnTheNextTick)
{
	struct Case
	{
		int _index;   // hidden parameter number
		float _norm;
		double _tempo;
		const char* _trace;
	};
	// The rows build on each other, as settings persist from one to the next. Offset 0.0 is Off,
	// which sends off with no base or loop entry; 0.4 * 10 - 1 = 3 gives base 3 * 12 = 36. The
	// fifth row also sets the tempo to 60, so the unchanged 2 beats become 2 seconds.
	const Case case_arr[] =
	{
		{ 4, 0.0f, 120, "off, mode 0, chn -1, sens 1, time 1" },
		{ 4, 0.4f, 120, "base 36, noloop, on, mode 0, chn -1, sens 1, time 1" },
		{ 2, 0.5f, 120, "base 36, noloop, on, mode 3, chn -1, sens 1, time 1" },
		{ 3, 1.0f, 120, "base 36, noloop, on, mode 3, chn 15, sens 1, time 1" },
		{ 5, 0.25f, 60, "base 36, noloop, on, mode 3, chn 15, sens 0.25, time 2" },
		{ 6, 1.0f, 60, "base 36, noloop, on, mode 3, chn 15, sens 0.25, time 256" },
	};
	for (Case const& c : case_arr)
	{
		_dsp.get_time_unit().set_tempo(c._tempo);
		use_layer().set_param(c._index, c._norm);
		_dsp.tick_varn(64);
		EXPECT_EQ(_mgr.take(), c._trace) << "hidden " << c._index << " = " << c._norm;
	}
	// A tempo change alone gives the morph time in the new seconds.
	_dsp.get_time_unit().set_tempo(240);
	// No parameter moves here, so this call is what makes the next tick send again. 256 beats at
	// 240 BPM last 64 seconds.
	_dsp.update_tempo_varn();
	_dsp.tick_varn(64);
	EXPECT_EQ(_mgr.take(), "base 36, noloop, on, mode 3, chn 15, sens 0.25, time 64");
}

TEST_F(VarnDspPartTest, PlainValuesOutOfRangeAreClamped)
{
	// set_val goes to the parameters directly, past the layer, and the next tick still picks the
	// changes up. The time becomes 256 beats, 128 seconds at 120 BPM.
	layer_param(2).set_val(11);
	layer_param(3).set_val(20);
	layer_param(4).set_val(-2);  // only the looping form takes the whole keyboard
	layer_param(5).set_val(3);
	layer_param(6).set_val(1e6);
	_dsp.tick_varn(64);
	EXPECT_EQ(_mgr.take(), "off, mode 6, chn 15, sens 1, time 128");
}

TEST_F(VarnDspPartTest, RestoreThenInitGivesFreshManagersAndLooping)
{
	// The reference stays usable after restore_varn because the layer shares ownership of the
	// parameter; only its observer is cleared.
	NormalizedParamInterface& old_mode = layer_param(2);
	_dsp.restore_varn();
	EXPECT_EQ(_dsp.use_param_mgr(), nullptr);
	EXPECT_EQ(old_mode.get_observer(), nullptr);
	old_mode.set_norm_val(1.0f);  // the layer still holds it; nobody is told

	_dsp.init_varn(_mgr, 0, true);
	ASSERT_NE(_dsp.use_param_mgr(), nullptr);
	NormalizedParamInterface& offset = *_dsp.use_param_mgr()->use_param(VarnParamMgr::Param_OFFSET);
	EXPECT_NE(dynamic_cast<ParamMKbdOffsetLoop*>(&offset), nullptr);
	// 0 in the looping form is -2, All, which sends on and loop but no base key. Mode 0 shows that
	// the old parameter's value was not taken over.
	offset.set_norm_val(0.0f);
	_dsp.tick_varn(64);
	EXPECT_EQ(_mgr.take(), "on, loop, mode 0, chn -1, sens 1, time 1");
}

TEST_F(VarnDspPartTest, LedsTickWithThePartAtItsRate)
{
	VarnLedMgrDspInterface& led = _dsp.use_led_mgr_dsp();
	led.activate(true);
	// This tick uses up the posted key 0, so the fade to key 3 starts after it. At 44100 Hz, 0.1 s
	// is 4410 samples, of which one tick covers 64.
	_dsp.tick_varn(64);
	EXPECT_FLOAT_EQ(_dsp.use_led_mgr().get_key_led_value(0), 1.0f);
	led.morph_to(3, 0.1f);
	_dsp.tick_varn(64);
	EXPECT_NEAR(_dsp.use_led_mgr().get_key_led_value(3), 64.0f / 4410.0f, 1e-6f);
}

TEST(VarnDspPartFailTest, FailedInitLeavesNoManagers)
{
	TraceMgr mgr;
	mgr._throw_flag = true;
	plx_test::VarnDspStub dsp;
	// The failure must leave no manager behind and no parameter in the layer; the count of 5 after
	// the second call confirms the latter.
	EXPECT_THROW(dsp.init_varn(mgr, 1, false), std::runtime_error);
	EXPECT_EQ(dsp.use_param_mgr(), nullptr);
	mgr._throw_flag = false;
	dsp.init_varn(mgr, 1, false);
	EXPECT_EQ(dsp.use_hp_dsp_mgr().get_nbr_param(), 5);
	// Destruction alone releases both.
}

}  // namespace

namespace
{

// Typed texts of the Varnix settings, damaged copies of what they print.
TEST(VarnParamMutation, DamagedTextsAreReadOrRefusedCleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::varnix_param_text, 3401);
}

}  // namespace
