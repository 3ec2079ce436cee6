#include "sys/VarMac.h"
#include "sys/fnc.h"

#include "brn/sys/ClockSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

TEST(VarMac, paths_are_refused_before_they_are_set)
{
	sys::VarMac& var = sys::VarMac::use_instance();
	try
	{
		var.get_plugin_dir();
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("VarMac::get_plugin_dir : plugin dir request before filled", e.what());
	}
	try
	{
		var.get_plugin_path();
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("VarMac::get_plugin_path : plugin path request before filled", e.what());
	}
	var.set_plugin_path("/p/Plexivo.vst");
	var.set_plugin_dir("/p");
	EXPECT_EQ("/p/Plexivo.vst", var.get_plugin_path());
	EXPECT_EQ("/p", var.get_plugin_dir());
	EXPECT_TRUE(var.get_redraw_flag());
}

namespace
{
int64_t fake_ns() { return 2500000000; }
}

TEST(SysFnc, time_stamp_reads_the_process_clock)
{
	brn::sys::ClockSource::set_reader(&fake_ns);
	EXPECT_DOUBLE_EQ(2.5, sys::get_time_stamp());
	brn::sys::ClockSource::set_reader(nullptr);
}

TEST(SysFnc, system_error_text)
{
	char text[64];
	sys::print_system_error(text, -43);
	EXPECT_STREQ("erreur macintosh numero -43", text);
}

TEST(SysFnc, open_url_refuses_an_empty_url)
{
	EXPECT_NE(0, sys::open_url(""));
	EXPECT_NE(0, sys::open_url(nullptr));
}
