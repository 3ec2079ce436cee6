#include "pengui/headless/WindowImpl.h"

#include "sys/DialogScript.h"
#include "sys/DirectorySelector.h"

#include <gtest/gtest.h>

namespace
{

// Sees whether the toolkit's modal flag is up while the panel runs.
class ModalProbe : public sys::DialogScript
{
public:
	int present_directory(sys::DirectorySelector const&, std::string& path) override
	{
		_modal_flag = pengui::WindowInterface::is_mode_modal();
		path = "/chosen";
		return 1;
	}
	bool _modal_flag = false;
};

TEST(DialogModal, ToolkitFlagIsUpOnlyWhileTheDialogRuns)
{
	pengui::headless::WindowImpl win(pengui::Coord2D(16, 16));
	ModalProbe probe;
	sys::DirectorySelector sel;
	EXPECT_EQ(sel.select_directory(), 0);
	EXPECT_TRUE(probe._modal_flag);
	EXPECT_FALSE(pengui::WindowInterface::is_mode_modal());
	EXPECT_EQ(sel.get_dir_path(), "/chosen");
}

}  // namespace
