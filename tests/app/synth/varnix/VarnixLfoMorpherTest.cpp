#include "synth/varnix/VarnixLfoMorpher1.h"
#include "synth/varnix/VarnixLfoMorpher2.h"

#include "mppi/host/BankManager.h"
#include "mppi/varnix/VarnToolkit.h"

#include "app/synth/support/VarnixDsp.h"
#include "lib/mppi/support/VarnTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using plx_test::HostStub;
using plx_test::LedTrace;
using plx_test::MorpherTrace;
using plx_test::VarnTrace;
using plx_test::VarnixDsp;

enum Event
{
	Event_DOWN,
	Event_UP,
	Event_WHEEL,
	Event_RESET,
	Event_LEAVE
};

struct MorphStep
{
	Event _event;
	int _key;
	float _val;  // velocity or wheel
	std::vector<double> _per;  // plain periods, beats
	std::vector<float> _amp;   // normalized amounts
	bool _capturing;
};

// Four LFOs: amounts at 2, 12, 22, 32, periods at 1, 11, 21, 31.
constexpr int NBR_LFO = 4;
int amp_index(int lfo) { return 2 + 10 * lfo; }
int per_index(int lfo) { return 1 + 10 * lfo; }

template <class ALGO>
class LfoRig
{
public:
	LfoRig()
	:	_dsp(40, { per_index(0), per_index(1), per_index(2), per_index(3) })
	{
		const double per_arr[NBR_LFO] = { 1.0, 200.0, 0.02, 4.0 };
		const float amp_arr[NBR_LFO] = { 0.3f, 0.9f, 0.6f, 0.5f };
		for (int lfo = 0; lfo < NBR_LFO; ++lfo)
		{
			_dsp.use_param(per_index(lfo)).set_val(per_arr[lfo]);
			_dsp.use_param(amp_index(lfo)).set_norm_val(amp_arr[lfo]);
		}
		_toolkit.init(_dsp, _bank, _morpher, _led);
		_algo.set_toolkit(_toolkit);
		_algo.init();
	}

	void run(std::vector<MorphStep> const& step_list)
	{
		int step_index = 0;
		for (MorphStep const& step : step_list)
		{
			switch (step._event)
			{
			case Event_DOWN:
				_algo.do_send_key_down(step._key, step._val);
				break;
			case Event_UP:
				_algo.do_send_key_up(step._key, step._val);
				break;
			case Event_WHEEL:
				_algo.do_send_modifier(step._val);
				break;
			case Event_RESET:
				_algo.do_reset();
				break;
			case Event_LEAVE:
				_algo.do_activate(false);
				break;
			}
			for (int lfo = 0; lfo < NBR_LFO; ++lfo)
			{
				const double per = _dsp.plain(per_index(lfo));
				EXPECT_NEAR(per, step._per[size_t(lfo)], step._per[size_t(lfo)] * 1e-5) << "step " << step_index << " lfo " << lfo;
				EXPECT_NEAR(_dsp.norm(amp_index(lfo)), step._amp[size_t(lfo)], 1e-6) << "step " << step_index << " lfo " << lfo;
			}
			EXPECT_EQ(_algo.do_is_capturing_modifier(), step._capturing) << "step " << step_index;
			++step_index;
		}
		// No morph, no light; every write went to the plug-in and the host, as
		// the Varnix writer.
		EXPECT_TRUE(_trace.take().empty());
		EXPECT_EQ(_dsp._host._pi_list.size(), _dsp._host._host_list.size());
		for (HostStub::Write const& w : _dsp._host._host_list)
		{
			EXPECT_EQ(w._priority, 180);
		}
	}

	VarnixDsp _dsp;
	mppi::BankManager _bank;
	VarnTrace _trace;
	MorpherTrace _morpher { _trace };
	LedTrace _led { _trace };
	mppi::VarnToolkit _toolkit;
	ALGO _algo;
};

// Groups 0 (LFOs 0, 1), 2 (LFO 2) and 5 (LFO 3) of the wheel modifier.
class VarnixLfoMorpher1Rig : public LfoRig<VarnixLfoMorpher1>
{
public:
	VarnixLfoMorpher1Rig()
	{
		_algo.add_lfo(0, amp_index(0), per_index(0));
		_algo.add_lfo(0, amp_index(1), per_index(1));
		_algo.add_lfo(2, amp_index(2), per_index(2));
		_algo.add_lfo(5, amp_index(3), per_index(3));
	}
};

TEST(VarnixLfoMorpher1Test, KeyMaps)
{
	struct Case
	{
		int _key;
		int _group;
		int _mod;
		int _switch;
	};
	const Case case_arr[] =
	{
		{ 0, 0, -1, -1 }, { 1, -1, 0, -1 }, { 2, 1, -1, -1 }, { 3, -1, 1, -1 },
		{ 4, 2, -1, -1 }, { 5, 3, -1, -1 }, { 6, -1, -1, 0 }, { 7, 4, -1, -1 },
		{ 8, -1, 2, -1 }, { 9, 5, -1, -1 }, { 10, -1, 3, -1 }, { 11, 6, -1, -1 },
		{ 12, -1, -1, -1 }, { -1, -1, -1, -1 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(VarnixLfoMorpher1::get_note_index_in_map(VarnixLfoMorpher1::MapType_GROUP, c._key), c._group) << c._key;
		EXPECT_EQ(VarnixLfoMorpher1::get_note_index_in_map(VarnixLfoMorpher1::MapType_MOD, c._key), c._mod) << c._key;
		EXPECT_EQ(VarnixLfoMorpher1::get_note_index_in_map(VarnixLfoMorpher1::MapType_SWITCH, c._key), c._switch) << c._key;
	}
	EXPECT_EQ(VarnixLfoMorpher1::get_note_index_in_map(VarnixLfoMorpher1::MapType(3), 0), -1);

	const double two_arr[] = { 4.0, 2.0, 0.5, 0.25 };
	const double three_arr[] = { 6.0, 3.0, double(1.0f / 3.0f), double(1.0f / 6.0f) };
	for (int mod = 0; mod < VarnixLfoMorpher1::NBR_MODS; ++mod)
	{
		EXPECT_EQ(VarnixLfoMorpher1::compute_lfo_freq_factor(mod, false), two_arr[mod]) << mod;
		EXPECT_EQ(VarnixLfoMorpher1::compute_lfo_freq_factor(mod, true), three_arr[mod]) << mod;
	}
}

TEST(VarnixLfoMorpher1Test, Scenario)
{
	VarnixLfoMorpher1Rig rig;
	EXPECT_EQ(rig._algo.do_get_key_range(), 12);
	rig.run({
		// Group key 0 held: the wheel is captured, nothing moves yet.
		{ Event_DOWN, 0, 1.0f, { 1, 200, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		// Factor key 1: group 0's periods times 4, bounded to 256.
		{ Event_DOWN, 1, 1.0f, { 4, 256, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		{ Event_DOWN, 6, 1.0f, { 4, 256, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		// With the switch: key 3 multiplies by 3, key 10 by 1/6.
		{ Event_DOWN, 3, 1.0f, { 12, 256, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		{ Event_DOWN, 10, 1.0f, { 2, 256.0 / 6, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		{ Event_UP, 6, 0.0f, { 2, 256.0 / 6, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		// Factor keys do nothing on release.
		{ Event_UP, 10, 0.0f, { 2, 256.0 / 6, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
		// Wheel 0 to 0.5: group 0's amounts rise by 0.5, bounded to 1.
		{ Event_WHEEL, 0, 0.5f, { 2, 256.0 / 6, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, true },
		{ Event_DOWN, 4, 1.0f, { 2, 256.0 / 6, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, true },
		// Back to 0.25: groups 0 and 2 fall by 0.25.
		{ Event_WHEEL, 0, 0.25f, { 2, 256.0 / 6, 0.02, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, true },
		// Factor key 8 on groups 0 and 2: halves, 0.01 bounded to 1/64.
		{ Event_DOWN, 8, 1.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, true },
		// One of two group keys up keeps the capture; the last clears it.
		{ Event_UP, 0, 0.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, true },
		{ Event_UP, 4, 0.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, false },
		// Wheel and factor keys with no group selected change nothing...
		{ Event_WHEEL, 0, 0.75f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, false },
		{ Event_DOWN, 1, 1.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, false },
		// ...but the wheel's reference moved: back to 0.5 lowers group 5 by 0.25.
		{ Event_DOWN, 9, 1.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.5f }, true },
		{ Event_WHEEL, 0, 0.5f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.25f }, true },
		// A group without LFOs (key 2, group 1) changes nothing.
		{ Event_UP, 9, 0.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.25f }, false },
		{ Event_DOWN, 2, 1.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.25f }, true },
		{ Event_WHEEL, 0, 0.0f, { 1, 256.0 / 12, 0.015625, 4 }, { 0.55f, 0.75f, 0.35f, 0.25f }, true },
	});
}

TEST(VarnixLfoMorpher1Test, ResetAndLeavingFreeTheWheel)
{
	for (Event event : { Event_RESET, Event_LEAVE })
	{
		VarnixLfoMorpher1Rig rig;
		rig.run({
			{ Event_DOWN, 0, 1.0f, { 1, 200, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
			{ Event_DOWN, 6, 1.0f, { 1, 200, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, true },
			{ Event_WHEEL, 0, 0.5f, { 1, 200, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, true },
			// Selection, switch and capture cleared, the wheel's reference at 0.
			{ event, 0, 0.0f, { 1, 200, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, false },
			{ Event_WHEEL, 0, 0.25f, { 1, 200, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, false },
			{ Event_DOWN, 0, 1.0f, { 1, 200, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, true },
			// Factor two again, since the switch was released.
			{ Event_DOWN, 3, 1.0f, { 2, 256, 0.02, 4 }, { 0.8f, 1.0f, 0.6f, 0.5f }, true },
		});
		EXPECT_FALSE(rig._algo.is_factor_three());
		EXPECT_FLOAT_EQ(rig._algo.get_last_modifier(), 0.25f);
	}
}

TEST(VarnixLfoMorpher1Test, GroupsOutsideTheSevenAreIgnored)
{
	VarnixLfoMorpher1 algo;
	algo.add_lfo(7, 1, 2);
	algo.add_lfo(-1, 1, 2);
	algo.add_lfo(6, 3, 4);
	EXPECT_TRUE(algo.use_group(7).empty());
	EXPECT_TRUE(algo.use_group(-1).empty());
	ASSERT_EQ(algo.use_group(6).size(), 1u);
	EXPECT_EQ(algo.use_group(6)[0]._amp_index, 3);
	EXPECT_EQ(algo.use_group(6)[0]._per_index, 4);
}

// Groups 0 (LFOs 0, 1), 2 (LFO 2) and 4 (LFO 3) of the note modifier.
class VarnixLfoMorpher2Rig : public LfoRig<VarnixLfoMorpher2>
{
public:
	VarnixLfoMorpher2Rig()
	{
		_algo.add_lfo(0, amp_index(0), per_index(0));
		_algo.add_lfo(0, amp_index(1), per_index(1));
		_algo.add_lfo(2, amp_index(2), per_index(2));
		_algo.add_lfo(4, amp_index(3), per_index(3));
	}
};

TEST(VarnixLfoMorpher2Test, KeyPairs)
{
	struct Case
	{
		int _key;
		bool _found;
		int _group;
		VarnixLfoMorpher2::KeyType _type;
	};
	const Case case_arr[] =
	{
		{ 0, true, 0, VarnixLfoMorpher2::KeyType_FIRST },
		{ 2, true, 0, VarnixLfoMorpher2::KeyType_SECOND },
		{ 1, true, 1, VarnixLfoMorpher2::KeyType_FIRST },
		{ 3, true, 1, VarnixLfoMorpher2::KeyType_SECOND },
		{ 4, true, 2, VarnixLfoMorpher2::KeyType_FIRST },
		{ 5, true, 2, VarnixLfoMorpher2::KeyType_SECOND },
		{ 6, true, 3, VarnixLfoMorpher2::KeyType_FIRST },
		{ 8, true, 3, VarnixLfoMorpher2::KeyType_SECOND },
		{ 7, true, 4, VarnixLfoMorpher2::KeyType_FIRST },
		{ 9, true, 4, VarnixLfoMorpher2::KeyType_SECOND },
		{ 10, false, -1, VarnixLfoMorpher2::KeyType_FIRST },
		{ 11, false, -1, VarnixLfoMorpher2::KeyType_FIRST },
		{ 12, false, -1, VarnixLfoMorpher2::KeyType_FIRST },
	};
	for (Case const& c : case_arr)
	{
		int group = -1;
		VarnixLfoMorpher2::KeyType type = VarnixLfoMorpher2::KeyType_FIRST;
		EXPECT_EQ(VarnixLfoMorpher2::find_group(c._key, group, type), c._found) << c._key;
		if (c._found)
		{
			EXPECT_EQ(group, c._group) << c._key;
			EXPECT_EQ(type, c._type) << c._key;
		}
	}
}

TEST(VarnixLfoMorpher2Test, Scenario)
{
	VarnixLfoMorpher2Rig rig;
	EXPECT_EQ(rig._algo.do_get_key_range(), 12);
	rig.run({
		// Second key, soft: group 0's periods halved.
		{ Event_DOWN, 2, 0.4f, { 0.5, 100, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		// First key, hard: times 4, bounded to 256.
		{ Event_DOWN, 0, 0.9f, { 2, 256, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		// The switch key itself changes nothing; then factors of three.
		{ Event_DOWN, 10, 1.0f, { 2, 256, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		{ Event_DOWN, 5, 0.5f, { 2, 256, 0.015625, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		{ Event_DOWN, 7, 1.0f, { 2, 256, 0.015625, 24 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		{ Event_UP, 10, 0.0f, { 2, 256, 0.015625, 24 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		// Amount mode: the second key raises by a quarter of the velocity,
		// the first lowers; bounded to 0..1.
		{ Event_DOWN, 11, 1.0f, { 2, 256, 0.015625, 24 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		{ Event_DOWN, 2, 1.0f, { 2, 256, 0.015625, 24 }, { 0.55f, 1.0f, 0.6f, 0.5f }, false },
		{ Event_DOWN, 0, 0.4f, { 2, 256, 0.015625, 24 }, { 0.45f, 0.9f, 0.6f, 0.5f }, false },
		{ Event_DOWN, 4, 1.0f, { 2, 256, 0.015625, 24 }, { 0.45f, 0.9f, 0.35f, 0.5f }, false },
		{ Event_UP, 11, 0.0f, { 2, 256, 0.015625, 24 }, { 0.45f, 0.9f, 0.35f, 0.5f }, false },
		// The wheel is not this mode's.
		{ Event_WHEEL, 0, 0.75f, { 2, 256, 0.015625, 24 }, { 0.45f, 0.9f, 0.35f, 0.5f }, false },
		// Velocity 0: the first key's factor is 0, the second's its reciprocal.
		{ Event_DOWN, 0, 0.0f, { 0.015625, 0.015625, 0.015625, 24 }, { 0.45f, 0.9f, 0.35f, 0.5f }, false },
		{ Event_DOWN, 2, 0.0f, { 256, 256, 0.015625, 24 }, { 0.45f, 0.9f, 0.35f, 0.5f }, false },
		// A pair of an empty group.
		{ Event_DOWN, 1, 1.0f, { 256, 256, 0.015625, 24 }, { 0.45f, 0.9f, 0.35f, 0.5f }, false },
	});
}

TEST(VarnixLfoMorpher2Test, ResetAndLeavingReleaseTheSwitches)
{
	for (Event event : { Event_RESET, Event_LEAVE })
	{
		VarnixLfoMorpher2Rig rig;
		rig.run({
			{ Event_DOWN, 10, 1.0f, { 1, 200, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
			{ Event_DOWN, 11, 1.0f, { 1, 200, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
			{ event, 0, 0.0f, { 1, 200, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
			// Periods again, by two.
			{ Event_DOWN, 0, 0.5f, { 2, 256, 0.02, 4 }, { 0.3f, 0.9f, 0.6f, 0.5f }, false },
		});
		EXPECT_FALSE(rig._algo.is_amount_mode());
		EXPECT_FALSE(rig._algo.is_factor_three());
	}
}

}  // namespace
