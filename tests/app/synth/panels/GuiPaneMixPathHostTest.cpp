#include "synth/panels/GuiPaneMixPath.h"

#include "app/synth/support/FakeGuiHost.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using plx_test::FakeGuiHost;
using Flag = GuiPaneMixPath::Flag;

// The routing pane needs nothing of its editor but the parameter bindings,
// so it builds against a bare editor face.
class GuiPaneMixPathHost : public ::testing::Test
{
protected:
	FakeGuiHost _host;
	GuiPaneMixPath _pane;
};

TEST_F(GuiPaneMixPathHost, each_routing_flag_is_bound_to_its_own_host_parameter_in_flag_order)
{
	ASSERT_EQ(0, _pane.init(_host));
	struct Case { Flag flag; int index; };
	std::array<Case, 3> const cases {{
		{ GuiPaneMixPath::Flag_SER_GLOBAL, 649 },
		{ GuiPaneMixPath::Flag_SER_12, 650 },
		{ GuiPaneMixPath::Flag_SER_34, 651 } }};
	ASSERT_EQ(cases.size(), _host.get_bindings().size());
	for (size_t c = 0; c < cases.size(); ++c)
	{
		FakeGuiHost::Binding const& b = _host.get_bindings() [c];
		SCOPED_TRACE(cases [c].index);
		EXPECT_EQ(cases [c].index, b.index);
		EXPECT_FALSE(b.mod_flag);
		// The flag reports to the very listener the editor was asked to bind.
		pengui::EventListenerInterface const* const heard = _pane.use_flag(cases [c].flag).get_listener();
		EXPECT_EQ(static_cast<pengui::EventListenerInterface const*>(b.listener_ptr), heard);
	}
	EXPECT_NE(_host.get_bindings() [0].mgr_ptr, _host.get_bindings() [1].mgr_ptr);
}

TEST_F(GuiPaneMixPathHost, the_routing_managers_know_the_same_editor_as_their_pane)
{
	ASSERT_EQ(0, _pane.init(_host));
	EXPECT_EQ(&_host, _pane.get_gui());
	for (Flag f : { GuiPaneMixPath::Flag_SER_GLOBAL, GuiPaneMixPath::Flag_SER_12, GuiPaneMixPath::Flag_SER_34 })
	{
		EXPECT_EQ(&_host, _pane.use_path_mgr(f).get_gui());
	}
}

TEST_F(GuiPaneMixPathHost, without_a_dsp_part_a_routing_change_leaves_the_picture_unset)
{
	ASSERT_EQ(0, _pane.init(_host));
	_pane.notify_band_path_changed();
	EXPECT_EQ(-1, _pane.get_path_code());
}

} // namespace
