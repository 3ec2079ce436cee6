/*
 * Plays scripts of key, wheel, reset and leave events to the control that lets the wheel move the
 * parameters listed under the held keys. The wheel acts by its change since its last position, so
 * the outcome of a step depends on the steps before it. The rig compares the parameters and the
 * wheel capture after every step, then looks at the recorded morphs, lights and host writes. Two
 * shorter tests cover keys and parameter indices out of range.
 */
#include "synth/varnix/VarnixMultiParamCtrl.h"

#include "mppi/host/BankManager.h"
#include "mppi/varnix/VarnToolkit.h"

#include "app/synth/support/VarnixDsp.h"
#include "lib/mppi/support/VarnTrace.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using plx_test::HostStub;
using plx_test::LedTrace;
using plx_test::MorpherTrace;
using plx_test::VarnixDsp;
using plx_test::VarnTrace;

enum CtrlEvent
{
	CtrlEvent_DOWN,
	CtrlEvent_UP,
	CtrlEvent_WHEEL,
	CtrlEvent_RESET,
	CtrlEvent_LEAVE
};

// Key 3 moves parameters 2 and 3, key 5 moves 3 and 4, key 0 moves 5;
// parameter 3 is under two keys.
class VarnixMultiParamCtrlRig
{
public:
	// Only parameters 2 to 5 have keys and are compared; position 0 in the lists is parameter 2.
	static constexpr int FIRST = 2;
	static constexpr int NBR = 4;

	// The DSP object has parameters 0 to 7, so 8 is the first index out of range.
	VarnixMultiParamCtrlRig()
	:	_dsp(8, {})
	{
		const float val_arr[NBR] = { 0.1f, 0.4f, 0.7f, 0.9f };
		for (int pos = 0; pos < NBR; ++pos)
		{
			_dsp.use_param(FIRST + pos).set_norm_val(val_arr[pos]);
		}
		_toolkit.init(_dsp, _bank, _morpher, _led);
		_algo.set_toolkit(_toolkit);
		_algo.init();
		_algo.add_param_to_key(3, 2);
		_algo.add_param_to_key(3, 3);
		_algo.add_param_to_key(5, 3);
		_algo.add_param_to_key(5, 4);
		_algo.add_param_to_key(0, 5);
	}

	struct Step
	{
		CtrlEvent _event;
		int _key;
		// Velocity for keys, position for the wheel; reset and leave ignore it.
		float _val;
		std::vector<float> _param;  // parameters 2 to 5
		bool _capturing;
	};

	// Each step's expected values are the state after it, carried over from the earlier steps, so
	// one wrong step can make later ones fail too.
	void run(std::vector<Step> const& step_list)
	{
		int step_index = 0;
		for (Step const& step : step_list)
		{
			switch (step._event)
			{
			case CtrlEvent_DOWN:
				_algo.do_send_key_down(step._key, step._val);
				break;
			case CtrlEvent_UP:
				_algo.do_send_key_up(step._key, step._val);
				break;
			case CtrlEvent_WHEEL:
				_algo.do_send_modifier(step._val);
				break;
			case CtrlEvent_RESET:
				_algo.do_reset();
				break;
			case CtrlEvent_LEAVE:
				_algo.do_activate(false);
				break;
			}
			for (int pos = 0; pos < NBR; ++pos)
			{
				EXPECT_NEAR(_dsp.norm(FIRST + pos), step._param[size_t(pos)], 1e-6) << "step " << step_index << " param " << FIRST + pos;
			}
			EXPECT_EQ(_algo.do_is_capturing_modifier(), step._capturing) << "step " << step_index;
			++step_index;
		}
		// The morpher and light stubs both record into _trace, so an empty trace means that
		// neither was called.
		EXPECT_TRUE(_trace.take().empty());
		for (HostStub::Write const& w : _dsp._host._host_list)
		{
			EXPECT_EQ(w._priority, 180);
		}
	}

	VarnixDsp _dsp;
	mppi::BankManager _bank;
	// Must stay ahead of _morpher and _led, which are bound to it when they are built.
	VarnTrace _trace;
	MorpherTrace _morpher { _trace };
	LedTrace _led { _trace };
	mppi::VarnToolkit _toolkit;
	VarnixMultiParamCtrl _algo;
};

TEST(VarnixMultiParamCtrlTest, Scenario)
{
	VarnixMultiParamCtrlRig rig;
	EXPECT_EQ(rig._algo.do_get_key_range(), 12);
	// What is lost at a bound does not come back. At 0.875 parameter 3 would pass 1 and stays
	// there; the fall of 0.5 to 0.375 then counts twice for it, 1.0 to 0.5 to 0.0, while parameter
	// 2 falls once, from 0.725 to 0.225.
	rig.run({
		// The wheel without keys moves only its reference.
		{ CtrlEvent_WHEEL, 0, 0.25f, { 0.1f, 0.4f, 0.7f, 0.9f }, false },
		{ CtrlEvent_DOWN, 3, 1.0f, { 0.1f, 0.4f, 0.7f, 0.9f }, true },
		// 0.25 to 0.75: key 3's parameters rise by 0.5.
		{ CtrlEvent_WHEEL, 0, 0.75f, { 0.6f, 0.9f, 0.7f, 0.9f }, true },
		// Key 5 too: parameter 3 moves twice, the second time from the first
		// write, and stops at 1.
		{ CtrlEvent_DOWN, 5, 1.0f, { 0.6f, 0.9f, 0.7f, 0.9f }, true },
		{ CtrlEvent_WHEEL, 0, 0.875f, { 0.725f, 1.0f, 0.825f, 0.9f }, true },
		{ CtrlEvent_WHEEL, 0, 0.375f, { 0.225f, 0.0f, 0.325f, 0.9f }, true },
		{ CtrlEvent_UP, 3, 0.0f, { 0.225f, 0.0f, 0.325f, 0.9f }, true },
		{ CtrlEvent_WHEEL, 0, 0.5f, { 0.225f, 0.125f, 0.45f, 0.9f }, true },
		{ CtrlEvent_UP, 5, 0.0f, { 0.225f, 0.125f, 0.45f, 0.9f }, false },
		// Keys with empty lists change nothing.
		{ CtrlEvent_DOWN, 11, 1.0f, { 0.225f, 0.125f, 0.45f, 0.9f }, true },
		{ CtrlEvent_WHEEL, 0, 0.0f, { 0.225f, 0.125f, 0.45f, 0.9f }, true },
		{ CtrlEvent_UP, 11, 1.0f, { 0.225f, 0.125f, 0.45f, 0.9f }, false },
		// Keys outside the zone are ignored.
		{ CtrlEvent_DOWN, 12, 1.0f, { 0.225f, 0.125f, 0.45f, 0.9f }, false },
		{ CtrlEvent_DOWN, -1, 1.0f, { 0.225f, 0.125f, 0.45f, 0.9f }, false },
	});
}

// Had the reference stayed at 0.5, the last wheel step to 0.25 would lower key 3's parameters;
// measured from 0 it raises them by 0.25, from 0.1 to 0.35 and from 0.4 to 0.65.
TEST(VarnixMultiParamCtrlTest, ResetAndLeavingMeasureTheWheelFromZero)
{
	for (CtrlEvent event : { CtrlEvent_RESET, CtrlEvent_LEAVE })
	{
		// A new rig for each event, so the second run starts from the initial values again.
		VarnixMultiParamCtrlRig rig;
		rig.run({
			{ CtrlEvent_WHEEL, 0, 0.5f, { 0.1f, 0.4f, 0.7f, 0.9f }, false },
			{ CtrlEvent_DOWN, 0, 1.0f, { 0.1f, 0.4f, 0.7f, 0.9f }, true },
			// The selection and the capture go; so would a lost release.
			{ event, 0, 0.0f, { 0.1f, 0.4f, 0.7f, 0.9f }, false },
			{ CtrlEvent_DOWN, 3, 1.0f, { 0.1f, 0.4f, 0.7f, 0.9f }, true },
			// The full value from 0.
			{ CtrlEvent_WHEEL, 0, 0.25f, { 0.35f, 0.65f, 0.7f, 0.9f }, true },
		});
		// Key 0 went down before the event and was never released, so only the event can have
		// deselected it.
		EXPECT_FALSE(rig._algo.is_group_selected(0));
	}
}

TEST(VarnixMultiParamCtrlTest, ListsOutsideTheTwelveKeysAreIgnored)
{
	// The lists need neither a toolkit nor init().
	VarnixMultiParamCtrl algo;
	algo.add_param_to_key(12, 1);
	algo.add_param_to_key(-1, 1);
	for (int key = 0; key < 12; ++key)
	{
		algo.add_param_to_key(key, 100 + key);
	}
	EXPECT_TRUE(algo.use_key_list(12).empty());
	EXPECT_TRUE(algo.use_key_list(-1).empty());
	// Comparing the whole list also shows that neither stray entry ended up under the last key.
	EXPECT_EQ(algo.use_key_list(11), std::vector<int> { 111 });
}

TEST(VarnixMultiParamCtrlTest, IndicesOutsideTheParametersAreSkipped)
{
	VarnixMultiParamCtrlRig rig;
	rig._algo.add_param_to_key(1, 8);
	rig._algo.add_param_to_key(1, -1);
	// The valid index is added after the two bad ones, so its move from 0.1 to 0.6 shows that they
	// do not stop the rest of the list.
	rig._algo.add_param_to_key(1, 2);
	rig._algo.do_send_key_down(1, 1.0f);
	rig._algo.do_send_modifier(0.5f);
	EXPECT_NEAR(rig._dsp.norm(2), 0.6f, 1e-6);
	// The single write is parameter 2's; the values set by the rig's constructor are not recorded
	// here.
	EXPECT_EQ(rig._dsp._host._host_list.size(), 1u);
}

}  // namespace
