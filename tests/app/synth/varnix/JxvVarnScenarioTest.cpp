// The Varnix feature as the DSP root wires it: the settings of the Varnix
// part drive the manager, whose algorithms act through the real preset
// morpher on the DSP object's parameters and light the keys.
#include "mppi/host/BankManager.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/varnix/VarnDspPart.h"
#include "synth/varnix/JxvVarnAlgoMgr.h"

#include "app/synth/support/VarnProbeMgr.h"
#include "lib/mppi/support/MorphDsp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int NBR_PARAM = JxvVarnAlgoMgr::NBR_PARAM;
constexpr int TICK_LEN = 16;       // samples
constexpr float FS = 1000.0f;      // Hz: a tick is 16 ms

// Hidden parameter numbers of the Varnix settings.
constexpr int HP_MODE = 2;
constexpr int HP_CHN = 3;
constexpr int HP_OFFSET = 4;

float start_val(int index) { return 0.25f + float(index % 7) / 32; }
float prog_val(int prog, int index) { return float(prog + 1) / 16 + float(index % 5) / 64; }

class VarnRoot
:	public plx_test::MorphDsp
,	public mppi::VarnDspPart
{
public:
	VarnRoot() : MorphDsp("JxvVarnScenarioTest", NBR_PARAM, {}, {}, 0.0f, 1e9f) {}
};

// Built in the DSP root's order; the editor is open (lights active).
class JxvVarnScenarioTest : public ::testing::Test
{
protected:
	JxvVarnScenarioTest()
	:	_bank(12)
	{
		_root.init_morpher();
		_root.set_param_change_freq(1e6f);
		_root.set_sample_freq_morpher(FS);
		_root.apply_writes(true);
		for (int index = 0; index < NBR_PARAM; ++index)
		{
			_root.get_param_ref(index).set_norm_val(start_val(index));
		}
		for (int prog = 0; prog < _bank.get_nbr_prog(); ++prog)
		{
			_bank[prog].set_nbr_param(NBR_PARAM);
			for (int index = 0; index < NBR_PARAM; ++index)
			{
				_bank[prog].set_param(index, prog_val(prog, index));
			}
		}
		// The synth core and the effect own hidden numbers 0 and 1.
		_root.use_hp_dsp_mgr().register_param(mppi::HPDspMgrInterface::ParamSPtr(new mppi::ParamReserved));
		_root.use_hp_dsp_mgr().register_param(mppi::HPDspMgrInterface::ParamSPtr(new mppi::ParamReserved));
		_root.get_time_unit().set_tempo(120);
		_root.init_varn(_mgr, 1, false);
		_mgr.init(_root, *_root.use_preset_morpher_cmd(), _bank, _root.use_led_mgr_dsp());
		_mgr.do_set_sample_freq(FS);
		_root.set_sample_freq_varn(FS);
		_root.use_led_mgr().activate(true);
	}
	~JxvVarnScenarioTest() override
	{
		_mgr.restore();
		_root.restore_varn();
	}

	void tick(int nbr = 1)
	{
		for (int t = 0; t < nbr; ++t)
		{
			_mgr.do_tick(TICK_LEN);
			_root.tick_varn(TICK_LEN);
			_root.tick_morpher(TICK_LEN);
		}
	}

	void set_hidden(int index, float norm) { _root.use_hp_dsp_mgr().set_param(index, norm); }

	// Lit keys as "key:value", dark ones left out.
	std::string lights() const
	{
		std::string txt;
		for (int key = 0; key < 12; ++key)
		{
			const float val = _root.use_led_mgr().get_key_led_value(key);
			if (val > 0.0f)
			{
				char item_0[32];
				std::snprintf(item_0, sizeof(item_0), "%s%d:%.2f", txt.empty() ? "" : " ", key, double(val));
				txt += item_0;
			}
		}
		return txt;
	}

	std::vector<float> values() const
	{
		std::vector<float> val_list;
		for (int index = 0; index < NBR_PARAM; ++index)
		{
			val_list.push_back(_root.get_param_ref(index).get_norm_val());
		}
		return val_list;
	}

	std::vector<float> prog_values(int prog) const
	{
		std::vector<float> val_list;
		for (int index = 0; index < NBR_PARAM; ++index)
		{
			val_list.push_back(_bank[prog].get_param(index));
		}
		return val_list;
	}

	VarnRoot _root;
	mppi::BankManager _bank;
	plx_test::VarnProbeMgr _mgr;
};

TEST_F(JxvVarnScenarioTest, ModesKeysChannelsAndLights)
{
	enum Act { TICKS, NOTE_ON, NOTE_OFF, HIDDEN, TEMPO, SET_MODE, WHEEL };
	struct Step
	{
		Act _act;
		int _a;          // ticks, channel, hidden number or mode
		float _b;        // note, normalized value or wheel value
		float _velo;
		int _res;        // MIDI answer; -1: none
		int _mode;       // stored mode afterwards
		int _cur;        // current algorithm afterwards
		const char* _lights;
	};
	const Step step_arr[] =
	{
		{ TICKS, 1, 0, 0, -1, -1, 1, "0:1.00" },            // init lights key 0
		{ NOTE_ON, 0, 12, 1, 0, -1, 1, "0:1.00" },          // zone still off
		{ TEMPO, 0, 0, 0, -1, 0, 0, "" },                   // settings applied: zone 12..23, mode 0
		{ NOTE_ON, 0, 15, 1, 2, 0, 0, "" },                 // key 3, 0.5 s at full velocity
		{ TICKS, 16, 0, 0, -1, 0, 0, "3:0.51" },
		{ TICKS, 16, 0, 0, -1, 0, 0, "3:1.00" },
		{ HIDDEN, HP_MODE, 2.0f / 6, 0, -1, 2, 2, "" },     // key 3 still held: its light goes
		{ NOTE_OFF, 0, 15, 0, 2, 2, 2, "" },
		{ NOTE_ON, 0, 24, 1, 0, 2, 2, "" },                 // above the zone
		{ NOTE_ON, 0, 11, 1, 0, 2, 2, "" },                 // below it
		{ WHEEL, 0, 64, 0, 1, 2, 2, "" },                   // no group held: the wheel passes
		{ HIDDEN, HP_CHN, 4.0f / 16, 0, -1, 2, 2, "" },     // MIDI channel 4
		{ NOTE_ON, 5, 16, 1, 0, 2, 2, "" },
		{ NOTE_ON, 3, 16, 1, 2, 2, 2, "" },
		{ NOTE_OFF, 3, 16, 0, 2, 2, 2, "" },
		{ HIDDEN, HP_MODE, 0.0f, 0, -1, 0, 0, "" },
		{ NOTE_ON, 3, 19, 0, 2, 0, 0, "" },                 // key 7, slowest: 1 s
		{ TICKS, 63, 0, 0, -1, 0, 0, "7:1.00" },
		{ SET_MODE, 9, 0, 0, -1, 0, 0, "7:1.00" },          // outside the seven: ignored
		{ SET_MODE, -1, 0, 0, -1, 0, 0, "7:1.00" },
		{ HIDDEN, HP_MODE, 1.0f / 6, 0, -1, 1, 1, "" },
		{ HIDDEN, HP_OFFSET, 0.0f, 0, -1, 1, 1, "" },       // zone off
		{ NOTE_ON, 3, 19, 1, 0, 1, 1, "" },
		{ HIDDEN, HP_OFFSET, 0.4f, 0, -1, 1, 1, "" },       // zone 36..47
		{ NOTE_ON, 3, 19, 1, 0, 1, 1, "" },
		{ NOTE_ON, 3, 47, 1, 2, 1, 1, "" },                 // key 11
		{ TICKS, 32, 0, 0, -1, 1, 1, "11:1.00" },
		{ HIDDEN, HP_MODE, 1.0f, 0, -1, 6, 6, "" },
		{ NOTE_OFF, 3, 47, 0, 2, 6, 6, "" },
	};
	int step_nbr = 0;
	for (Step const& s : step_arr)
	{
		int res = -1;
		switch (s._act)
		{
		case TICKS: tick(s._a); break;
		case NOTE_ON: res = _mgr.send_midi_note_on(s._a, int(s._b), 0.0f, 0.0f, s._velo, true); break;
		case NOTE_OFF: res = _mgr.send_midi_note_off(s._a, int(s._b), s._velo); break;
		case HIDDEN: set_hidden(s._a, s._b); tick(); break;
		case TEMPO: _root.update_tempo_varn(); tick(); break;
		case SET_MODE: _mgr.do_set_mode(s._a); tick(); break;
		case WHEEL: res = _mgr.send_midi_cc(s._a, 1, int(s._b)); break;
		}
		EXPECT_EQ(res, s._res) << "step " << step_nbr;
		EXPECT_EQ(_mgr.do_get_mode(), s._mode) << "step " << step_nbr;
		EXPECT_EQ(_mgr.get_cur_index(), s._cur) << "step " << step_nbr;
		EXPECT_EQ(lights(), s._lights) << "step " << step_nbr;
		++step_nbr;
	}
}

TEST_F(JxvVarnScenarioTest, BackAndForthThroughTheManagerReturnsToTheSavedSound)
{
	set_hidden(HP_MODE, 1.0f / 6);
	tick();
	ASSERT_EQ(_mgr.do_get_mode(), JxvVarnAlgoMgr::Mode_MORPH_BF);
	const std::vector<float> saved = values();
	EXPECT_EQ(_mgr.send_midi_note_on(0, 12 + 5, 0.0f, 0.0f, 1.0f, true), 2);
	tick(40);
	EXPECT_EQ(values(), prog_values(5));
	EXPECT_EQ(lights(), "5:1.00");
	EXPECT_EQ(_mgr.send_midi_note_off(0, 12 + 5, 1.0f), 2);
	tick(40);
	EXPECT_FALSE(_root.is_morphing());
	EXPECT_EQ(values(), saved);
	EXPECT_EQ(lights(), "");
}

// Leaving a morphing mode halfway stops the morph where it is: nothing moves
// afterwards.
TEST_F(JxvVarnScenarioTest, ModeChangeMidMorphLeavesNoMorphRunning)
{
	_root.update_tempo_varn();
	tick();
	EXPECT_EQ(_mgr.send_midi_note_on(0, 12 + 2, 0.0f, 0.0f, 0.0f, true), 2);
	tick(10);
	ASSERT_TRUE(_root.is_morphing());
	set_hidden(HP_MODE, 4.0f / 6);
	tick();
	EXPECT_FALSE(_root.is_morphing());
	const std::vector<float> frozen = values();
	tick(100);
	EXPECT_EQ(values(), frozen);
	EXPECT_EQ(lights(), "");
}

}  // namespace
