/*
 * Formats the morph time for a text box and turns typed text back into seconds. A typed time is
 * not printed here: it is clamped, converted to a fader position and set on the fader as a user
 * change, and the fader's listener then calls print_time.
 */
#include "synth/editor/PresetTimeDisplayListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PresetTimeFaderListener.h"
#include "synth/editor/preset_pane_fnc.h"

#include "basic/round_int.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>

void PresetTimeDisplayListener::print_time(double time_s)
{
	// The cast also gives null when there is no control, so one test covers both cases.
	pengui::TextBox* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	if (tb_ptr == nullptr)
	{
		return;
	}
	// printf's %0*d and %0*.*lf; with the "-" flag the zero padding gives way
	// to spaces on the right, so it is left out.
	char txt_0 [32];
	if (_nbr_decimals <= 0)
	{
		const int val = basic::round_int(time_s);
		if (_right_align_flag)
		{
			std::snprintf(txt_0, sizeof(txt_0), "%-*d", _width, val);
		}
		else
		{
			// With a width of 3, 7.4 s is rounded to 7 and shown as "007"; the flagged form above
			// gives "7" and two spaces.
			std::snprintf(txt_0, sizeof(txt_0), "%0*d", _width, val);
		}
	}
	else if (_right_align_flag)
	{
		std::snprintf(txt_0, sizeof(txt_0), "%-*.*lf", _width, _nbr_decimals, time_s);
	}
	else
	{
		// The width counts the point and the decimals: width 5 with 2 decimals shows 3.5 as
		// "03.50".
		std::snprintf(txt_0, sizeof(txt_0), "%0*.*lf", _width, _nbr_decimals, time_s);
	}
	tb_ptr->set_text(txt_0);
}

double PresetTimeDisplayListener::scan_time(std::string const& text)
{
	double time_s = 0;
	// Text after the number is ignored, so "12 s" gives 12. The word "nan" scans successfully and
	// would pass both range tests below, hence its own test.
	if (std::sscanf(text.c_str(), "%lf", &time_s) != 1 || std::isnan(time_s))
	{
		return 0;
	}
	if (time_s < 0)
	{
		return 0;
	}
	// An infinite value ends here too, as 99.
	if (time_s > PresetTimeFaderListener::TIME_MAX_S)
	{
		return PresetTimeFaderListener::TIME_MAX_S;
	}
	return time_s;
}

void PresetTimeDisplayListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != pengui::TextBox::EVENT_TEXT_ENTERED)
	{
		return;
	}
	pengui::TextBox* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	mppi::PresetListenerToolkitBase* const toolkit_ptr = use_toolkit();
	if (tb_ptr == nullptr || toolkit_ptr == nullptr)
	{
		return;
	}
	JxvPresetPaneToolkit& toolkit = dynamic_cast<JxvPresetPaneToolkit&>(*toolkit_ptr);
	const double time_s = scan_time(tb_ptr->get_text());
	PresetTimeFaderListener* const fader_ptr = toolkit.use_time_fader_listener();
	if (fader_ptr != nullptr && fader_ptr->use_ci() != nullptr)
	{
		fader_ptr->use_ci()->set_val_user(PresetTimeFaderListener::normalize_time(time_s), PRESET_PANE_PRIO_IMPOSED);
	}
}
