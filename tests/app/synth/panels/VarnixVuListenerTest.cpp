#include "synth/panels/VarnixVuListener.h"

#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/EmptyCtrl.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace
{

class LedFake : public mppi::VarnLedMgrInterface
{
public:
	int get_nbr_key() const override { return 12; }
	float get_key_led_value(int key) const override
	{
		return (key >= 0 && key < 12) ? _val_arr [size_t(key)] : 0.0f;
	}
	void activate(bool) override {}
	bool is_active() const override { return true; }
	void reset_async(int) override {}

	std::array<float, 12> _val_arr {};
};

// Counts the meter's moves.
class MoveSpy : public pengui::DefaultEventListener
{
public:
	double change_num_val_user(double val, int priority) override
	{
		_moves.push_back(val);
		_prio = priority;
		return val;
	}
	std::vector<double> _moves;
	int _prio = -1;
};

struct VuFixture
{
	LedFake led;
	pengui::EmptyCtrl meter;
	VarnixVuListener vu;
	MoveSpy spy;

	VuFixture()
	{
		meter.set_listener(&vu);
		meter.push_back_listener(&spy);
		vu.init(led, 3);
	}
};

TEST(VarnixVuListener, the_meter_moves_only_when_the_light_changed)
{
	VuFixture f;
	EXPECT_EQ(3, f.vu.get_key());
	// Dark and never shown: nothing to redraw.
	f.vu.refresh_led_state();
	EXPECT_TRUE(f.spy._moves.empty());
	struct Step { float level; bool moves; };
	for (Step const& s : { Step { 0.5f, true }, Step { 0.5f, false }, Step { 0.5f + 1e-7f, true },
	                       Step { 1.0f, true }, Step { 0.0f, true }, Step { 0.0f, false },
	                       Step { std::numeric_limits<float>::quiet_NaN(), false }, Step { 0.25f, true } })
	{
		size_t const before = f.spy._moves.size();
		f.led._val_arr [3] = s.level;
		f.vu.refresh_led_state();
		EXPECT_EQ(s.moves ? before + 1 : before, f.spy._moves.size()) << s.level;
		if (s.moves)
		{
			EXPECT_FLOAT_EQ(s.level, float(f.spy._moves.back()));
			EXPECT_FLOAT_EQ(s.level, f.vu.get_last_val());
			EXPECT_EQ(0, f.spy._prio);
		}
	}
	EXPECT_FLOAT_EQ(0.25f, float(f.meter.get_val()));
}

TEST(VarnixVuListener, only_the_timer_event_refreshes)
{
	VuFixture f;
	f.led._val_arr [3] = 0.75f;
	int data = 0;
	f.meter.send_custom_event(1, nullptr);
	f.meter.send_custom_event(0, &data);
	EXPECT_TRUE(f.spy._moves.empty());
	f.meter.send_custom_event(0, nullptr);
	ASSERT_EQ(1u, f.spy._moves.size());
	EXPECT_FLOAT_EQ(0.75f, float(f.spy._moves [0]));
	// Other keys' lights do not move it.
	f.led._val_arr [4] = 1.0f;
	f.meter.send_custom_event(0, nullptr);
	EXPECT_EQ(1u, f.spy._moves.size());
}

TEST(VarnixVuListener, unbound_listener_does_nothing)
{
	LedFake led;
	led._val_arr [0] = 1.0f;
	VarnixVuListener vu;
	vu.refresh_led_state();
	pengui::EmptyCtrl meter;
	meter.set_listener(&vu);
	meter.send_custom_event(0, nullptr);
	EXPECT_EQ(0.0, meter.get_val());
	EXPECT_EQ(-1, vu.get_key());
}

}  // namespace
