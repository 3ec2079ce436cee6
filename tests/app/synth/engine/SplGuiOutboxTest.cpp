#include "synth/engine/SplGuiOutbox.h"

#include <gtest/gtest.h>

// An editor hears only what comes while it keeps the box open: what came
// before it linked, or after it went, is not its news.
TEST(SplGuiOutbox, the_box_takes_reports_only_while_an_editor_keeps_it_open)
{
	SplGuiOutbox box;
	SplProcGuiInterface& report = box;
	report.report_global_sample_status(SplProcGuiInterface::GlobStatus_SOME_FAILED);
	report.set_osc_sample(0, 0, "^/a.wav");
	report.report_osc_sample_status(0, 5, SplStatus_LOADING);
	report.report_osc_sample_status(0, 5, SplStatus_FAILED);
	EXPECT_FALSE(box.has_news());
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, box.get_glob_status());
	EXPECT_EQ(-1, box.get_pending_osc());

	box.open(true);
	report.set_osc_sample(1, 0, "^/b.wav");
	report.report_osc_sample_status(1, 6, SplStatus_LOADING);
	report.report_osc_sample_status(1, 6, SplStatus_FAILED);
	EXPECT_TRUE(box.has_news());
	EXPECT_EQ(1, box.get_pending_osc());
	OscSplInfo rec;
	box.take_osc(1, rec);
	EXPECT_STREQ("^/b.wav", rec._path);
	EXPECT_EQ(6, rec._key);
	EXPECT_EQ(SplStatus_FAILED, rec._status);
	OscSplInfo none;
	box.take_osc(0, none);
	EXPECT_STREQ("", none._path);

	box.open(false);
	box.reset_news();
	report.report_global_sample_status(SplProcGuiInterface::GlobStatus_SOME_FAILED);
	EXPECT_FALSE(box.has_news());
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, box.get_glob_status());
}
