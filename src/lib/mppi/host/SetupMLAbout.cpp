/*
 * Builds the text of the about box and shows it. do_act() walks from the setup manager to the
 * editor, and from there to the DSP part and the host adapter, whose properties supply most of the
 * text. The rest comes from the build's revision and date and from the two texts held here.
 */
#include "mppi/host/SetupMLAbout.h"

#include "basic/str_fnc.h"
#include "brn/svnrev/SvnRev.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/host/PropName.h"
#include "mppi/host/SetupMgr.h"
#include "sys/SimpleMessageBox.h"

#include <cstdio>

namespace mppi
{

namespace
{

std::string make_version_line(double version, long rev)
{
	char txt_0[128];
	// Version 1.2 at revision 345 reads "Version  1.20.345".
	std::snprintf(txt_0, sizeof(txt_0), "\nVersion  %.2lf.%ld\n\n", version, rev);
	return txt_0;
}

// The year the plug-in was built.
std::string make_year_line()
{
	int year = 0;
	int month = 0;
	int day = 0;
	// Month and day are decoded too but not used.
	basic::decode_compile_date(year, month, day, __DATE__);
	return "(c) " + std::to_string(year) + "\n";
}

}  // namespace

const char SetupMLAbout::DEFAULT_COPYRIGHT_0[] = "Brantel\nAll rights reserved.";

SetupMLAbout::SetupMLAbout()
:	_copyright_text(DEFAULT_COPYRIGHT_0)
{
}

void SetupMLAbout::do_act()
{
	SetupMgr* mgr_ptr = use_setup_mgr();
	GuiInterface* gui_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_gui() : nullptr;
	DspInterface* dsp_ptr = (gui_ptr != nullptr) ? gui_ptr->get_dsp() : nullptr;
	HostGuiInterface* host_ptr = (gui_ptr != nullptr) ? gui_ptr->get_host() : nullptr;
	// Each pointer is null when the one it comes from is null, so testing the last two covers the
	// whole chain.
	if (dsp_ptr == nullptr || host_ptr == nullptr)
	{
		return;
	}
	std::string text = dsp_ptr->get_string_property(prop_name::PLUGIN_NAME);
	text += make_version_line(dsp_ptr->get_property(prop_name::PLUGIN_VERSION),
	                          brn::svnrev::SvnRev::use_instance().get_rev_nbr());
	text += make_year_line();
	text += _copyright_text + "\n\n";
	// An empty text is skipped along with its blank line, which would otherwise leave a gap.
	if (!_custom_text.empty())
	{
		text += _custom_text + "\n\n";
	}
	text += host_ptr->get_string_property(prop_name::INTERFACE_INFO);
	sys::SimpleMessageBox::ask("About...", text, sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace mppi
