// The second edition's editor root as the shared code sees it: its own
// window size, and the members that both editions share reached through it.
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JXVarnixGuiData.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Edition2JXVarnixGui, ReportsItsOwnWindowSizeAndSharedMembers)
{
	edition2::JXVarnixGui gui;
	int w = 0;
	int h = 0;
	gui.get_window_size(w, h);
	EXPECT_EQ(602, w);
	EXPECT_EQ(402, h);
	gui.get_max_window_size(w, h);
	EXPECT_EQ(602, w);
	EXPECT_EQ(402, h);

	::JXVarnixGui& shared = gui;
	EXPECT_EQ(&gui.use_data().mcl, &shared.use_mcl());
	EXPECT_EQ(&gui.use_data().preset_mgr, &shared.use_preset_mgr());
	EXPECT_EQ(&gui.use_data().timer_multi_client_fast, &shared.use_timer_multi_client_fast());
	EXPECT_EQ(&gui.use_data().gui_layout.use_cgi(0), &shared.use_main_cgi());
	// The first edition's parts are not there to be had.
	EXPECT_THROW(shared.use_gui_varnix(), std::logic_error);
}
