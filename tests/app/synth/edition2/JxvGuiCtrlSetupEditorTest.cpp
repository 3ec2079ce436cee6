// The second edition's meter skins in the running editor: the editor's
// fast timer moves them while it is open, and nothing else does.
#include "support/Edition2RootFixture.h"

#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/VuMeterLed.h"
#include "pengui/VuMeterNeedle.h"
#include "pengui/VuMeterRail.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{

// Counts the refresh ticks a meter passes on to its listener.
class TickCounter : public pengui::DefaultEventListener
{
public:
	void send_custom_event(long code, void*) override
	{
		if (code == 0)
		{
			++_nbr_ticks;
		}
	}
	int _nbr_ticks = 0;
};

}  // namespace

TEST(Edition2CtrlSetupEditor, MetersMoveOnlyWhileTheEditorIsOpen)
{
	plx_test::Edition2RootFixture f;
	edition2::JxvGuiCtrlSetup& s = f.gui->use_ctrl_setup();
	pengui::VuMeterLed vl;
	pengui::VuMeterRail vr06;
	pengui::VuMeterRail vr07;
	pengui::VuMeterNeedle vn15;
	pengui::VuMeterNeedle vn16;
	s.setup_vl_01(vl);
	s.setup_vr_06(vr06);
	s.setup_vr_07(vr07);
	s.setup_vn_15(vn15);
	s.setup_vn_16(vn16);
	std::vector<pengui::ControlInterface*> const meters = { &vl, &vr06, &vr07, &vn15, &vn16 };
	std::vector<TickCounter> counters(meters.size());
	pengui::CtrlGroupItem& group = f.gui->use_main_cgi();
	for (std::size_t i = 0; i < meters.size(); ++i)
	{
		meters [i]->set_listener(&counters [i]);
		group.push_back(*meters [i]);
	}
	auto ticks = [&counters] {
		std::vector<int> t;
		for (TickCounter const& c : counters)
		{
			t.push_back(c._nbr_ticks);
		}
		return t;
	};
	pengui::TimerMultiClient& fast = f.gui->use_timer_multi_client_fast();

	for (int round = 1; round <= 2; ++round)
	{
		ASSERT_EQ(0, f.gui->open(nullptr));
		// Shown, and still without a timer of their own.
		EXPECT_EQ(-1, vl.get_timer_id());
		EXPECT_EQ(-1, vr06.get_timer_id());
		EXPECT_EQ(-1, vr07.get_timer_id());
		EXPECT_EQ(-1, vn15.get_timer_id());
		EXPECT_EQ(-1, vn16.get_timer_id());
		int const fast_id = fast.get_timer_id();
		ASSERT_EQ(1u, f.win.get_running_timers().count(fast_id));
		EXPECT_FLOAT_EQ(1.0f / 30, float(f.win.get_running_timers().at(fast_id)));
		ASSERT_TRUE(f.win.fire_timer(fast_id));
		EXPECT_EQ(std::vector<int>(meters.size(), round), ticks());

		f.gui->close();
		EXPECT_FALSE(f.win.fire_timer(fast_id));
		for (auto const& [id, period] : std::map<int, double>(f.win.get_running_timers()))
		{
			f.win.fire_timer(id);
		}
		EXPECT_EQ(std::vector<int>(meters.size(), round), ticks());
	}

	for (pengui::ControlInterface* m : meters)
	{
		group.erase(*m);
		fast.remove_client(*m);
	}
}

// The skins know no editor until the editor's build hands itself over.
TEST(Edition2CtrlSetupEditor, BoundToTheEditorByItsBuild)
{
	plx_test::Edition2RootFixture f(true, false);
	EXPECT_EQ(nullptr, f.gui->use_ctrl_setup().get_gui());
	f.gui->set_default_state();
	EXPECT_EQ(f.gui.get(), f.gui->use_ctrl_setup().get_gui());
}
