/*
 * Checks the listener that copies one key's light level to a meter control. A fake light source
 * supplies the levels and a spy on the same meter counts the resulting moves. The listener
 * compares the current level with the last one, whether asked directly, by a timer event through
 * the meter or by a level handed to it, and moves the meter only on a change. It can also publish
 * the bits it last compared in a slot owned by the caller, who uses them to skip needless calls.
 */
#include "synth/panels/VarnixVuListener.h"

#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/EmptyCtrl.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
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
		// A key outside 0 to 11 reads as dark instead of indexing past the array.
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
	// Starts at -1, so an expected 0 can only come from a real move.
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
		// The listener under test drives the meter and the spy is added behind it, so the spy
		// hears what the meter is told. Binding to key 3 comes last.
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
	// There is no tolerance: 0.5f + 1e-7f differs from 0.5f only in its last bits and still moves
	// the meter. A NaN level moves nothing and doesn't block the next real level, 0.25.
	for (Step const& s : { Step { 0.5f, true }, Step { 0.5f, false }, Step { 0.5f + 1e-7f, true },
	                       Step { 1.0f, true }, Step { 0.0f, true }, Step { 0.0f, false },
	                       Step { std::numeric_limits<float>::quiet_NaN(), false }, Step { 0.25f, true } })
	{
		size_t const before = f.spy._moves.size();
		f.led._val_arr [3] = s.level;
		f.vu.refresh_led_state();
		// The count is the real check for the tiny step, since EXPECT_FLOAT_EQ below accepts
		// values a few units in the last place apart and would pass with the old level too.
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
	// Each of these two events differs from the timer event in one argument: the first has another
	// type, the second carries data. Only type 0 with null data refreshes.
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

// A caller skips show_level while the light reads the slot's bits: the slot
// must hold what the listener last compared, by any path, and nothing while
// it could not compare.
TEST(VarnixVuListener, the_seen_slot_holds_what_the_listener_last_compared)
{
	VuFixture f;
	VarnixVuListener::Seen seen;
	// Attaching the slot fills in the lights and the key at once, but leaves it marked as unknown
	// until a first comparison.
	f.vu.set_seen(&seen);
	EXPECT_FALSE(seen._known_flag);
	EXPECT_EQ(&f.led, seen._led_mgr_ptr);
	EXPECT_EQ(3, seen._key);
	enum How { REFRESH, EVENT, SHOW };
	struct Step { How how; float level; };
	for (Step const& s : { Step { REFRESH, 0.5f }, Step { EVENT, 0.75f }, Step { SHOW, 0.25f },
	                       Step { SHOW, std::nextafter(0.25f, 1.0f) }, Step { REFRESH, 0.0f },
	                       Step { EVENT, std::numeric_limits<float>::quiet_NaN() } })
	{
		f.led._val_arr [3] = s.level;
		if (s.how == REFRESH)
		{
			f.vu.refresh_led_state();
		}
		else if (s.how == EVENT)
		{
			f.meter.send_custom_event(0, nullptr);
		}
		else
		{
			f.vu.show_level(s.level);
		}
		EXPECT_TRUE(seen._known_flag) << s.level;
		// Bits are compared because NaN is unequal to itself. The slot takes the NaN's bits as
		// well, although that level moves nothing, so a caller can recognise the same NaN next
		// time.
		EXPECT_EQ(std::bit_cast<std::uint32_t>(s.level), seen._bits) << s.level;
	}
	// The same bits again: show_level would move nothing.
	f.led._val_arr [3] = 1.0f;
	f.vu.refresh_led_state();
	size_t const nbr_moves = f.spy._moves.size();
	f.vu.show_level(1.0f);
	EXPECT_EQ(nbr_moves, f.spy._moves.size());
	// Bound to other lights, the slot names them and knows nothing yet.
	LedFake other;
	// The remembered bits belong to the old light, so rebinding has to clear the known flag;
	// otherwise a caller could skip the new light's first level.
	f.vu.init(other, 5);
	EXPECT_FALSE(seen._known_flag);
	EXPECT_EQ(&other, seen._led_mgr_ptr);
	EXPECT_EQ(5, seen._key);

	// Without a meter or lights it compares nothing, and says so.
	LedFake led;
	for (bool bound_flag : { true, false })
	{
		// This listener is attached to no meter in either pass, and in the second it has no lights
		// either.
		VarnixVuListener vu;
		if (bound_flag)
		{
			vu.init(led, 0);
		}
		VarnixVuListener::Seen lone;
		vu.set_seen(&lone);
		EXPECT_EQ(bound_flag ? &led : nullptr, lone._led_mgr_ptr) << bound_flag;
		// Set by hand before each call, so a false afterwards proves that the call itself cleared
		// it.
		lone._known_flag = true;
		vu.refresh_led_state();
		EXPECT_FALSE(lone._known_flag) << bound_flag;
		lone._known_flag = true;
		vu.show_level(0.5f);
		EXPECT_FALSE(lone._known_flag) << bound_flag;
	}
}

TEST(VarnixVuListener, unbound_listener_does_nothing)
{
	LedFake led;
	led._val_arr [0] = 1.0f;
	VarnixVuListener vu;
	// Here there is neither meter nor lights; the event below then arrives with a meter but still
	// without lights.
	vu.refresh_led_state();
	pengui::EmptyCtrl meter;
	meter.set_listener(&vu);
	meter.send_custom_event(0, nullptr);
	EXPECT_EQ(0.0, meter.get_val());
	EXPECT_EQ(-1, vu.get_key());
}

}  // namespace
