/*
 * Feeds three scopes from probes and redraws them on a window timer. init styles the renderers and
 * reads the display setting, build places the scopes, and start_drawing then requests the timer,
 * whose ticks arrive in send_message. Selecting a parameter hooks the live probes to it and points
 * the renderers at them; unselecting takes them off the parameter before the renderers go back to
 * the idle probes. A timer is held while _timer_id is not negative.
 */
#include "synth/GuiOscilloMgr.h"

#include "synth/FullJxvParamBase.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiLayout.h"

#include "mppi/PluginInternal.h"
#include "pengui/ClearTimer.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/ScrScrollDispInterface.h"
#include "pengui/SetTimer.h"
#include "sys/PersistentKeyList.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace
{

constexpr int SCROLLING_SPEED = 30;
constexpr float BRIGHTNESS_FACTOR = 0.3f;

pengui::AlphaRGB argb(int r, int g, int b, int a)
{
	// The fields are filled in the order blue, green, red, alpha, the reverse of the colour
	// arguments. The casts keep the low 8 bits, so components must lie in 0 to 255.
	return pengui::AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a) };
}

}  // namespace

GuiOscilloMgr::GuiOscilloMgr()
:	_param_scope(pengui::Coord2D(PARAM_OSCILLO_W, PARAM_OSCILLO_H))
,	_lfo_scope(pengui::Coord2D(LFO_OSCILLO_W, LFO_OSCILLO_H))
,	_adsr_scope(pengui::Coord2D(ADSR_OSCILLO_W, ADSR_OSCILLO_H))
{
}

int GuiOscilloMgr::init(JXVarnixGui& gui)
{
	set_gui(gui);

	// The parameter trace gets 87 * 0.7071 = 61.5 as amplitude and (89 - 61.5) / 2 = 13.7 as
	// offset, which centres it in the 89 rows. The two other scopes get 58 and 1 for their 60
	// rows.
	float const param_amp = float(PARAM_OSCILLO_H - 2) * _oscillo_amp_factor;
	setup_scope(_param_scope, PARAM_OSCILLO_H, param_amp, (float(PARAM_OSCILLO_H) - param_amp) * 0.5f,
	            _idle_onepole_probe);
	setup_scope(_lfo_scope, LFO_OSCILLO_H, float(LFO_OSCILLO_H - 2), 1.0f, _idle_bipole_probe);
	setup_scope(_adsr_scope, ADSR_OSCILLO_H, float(ADSR_OSCILLO_H - 2), 1.0f, _idle_bipole_probe);
	_scope_probe_arr [ScopeIndex_PARAM] = &_idle_onepole_probe;
	_scope_probe_arr [ScopeIndex_LFO] = &_idle_bipole_probe;
	_scope_probe_arr [ScopeIndex_ADSR] = &_idle_bipole_probe;
	_idle_bipole_probe.reset();
	_idle_onepole_probe.reset();

	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	// The reference cast below needs an object to look at, so a null pointer raises the same
	// exception here as a DSP part of the wrong type does there.
	if (dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	_pref_path = dynamic_cast<mppi::PluginInternal&>(*dsp_ptr).get_pref_path();
	// Needs _pref_path, hence the place after the cast.
	load_settings();
	return 0;
}

void GuiOscilloMgr::setup_scope(Scope& scope, int h, float amp, float offset, pengui::OscilloProbeInterface& probe)
{
	pengui::OscilloRendererInterface& rend = scope.use_renderer();
	rend.set_drawing_color(argb(OSCILLO_DRAW_COLOR_R, OSCILLO_DRAW_COLOR_G, OSCILLO_DRAW_COLOR_B, 255));
	scope.use_display().set_filling_color(
		argb(OSCILLO_FILL_COLOR_R, OSCILLO_FILL_COLOR_G, OSCILLO_FILL_COLOR_B, 0));
	rend.set_thickness(_oscillo_thickness);
	rend.set_amp(amp);
	rend.set_offset(offset);
	// Brightness grows with the scope's height: 89 * 0.3 = 26.7 for the parameter scope, 60 * 0.3
	// = 18 for the others.
	rend.set_brightness(float(h) * BRIGHTNESS_FACTOR);
	rend.set_scrolling_speed(float(SCROLLING_SPEED));
	rend.set_probe(probe);
}

int GuiOscilloMgr::build()
{
	place_scope(_param_scope, PARAM_OSCILLO_X, PARAM_OSCILLO_Y, PARAM_OSCILLO_W, PARAM_OSCILLO_H);
	_param_scope.set_screen_pic(_gui_ptr->get_pic("os_09"));
	place_scope(_lfo_scope, LFO_OSCILLO_X, LFO_OSCILLO_Y, LFO_OSCILLO_W, LFO_OSCILLO_H);
	place_scope(_adsr_scope, ADSR_OSCILLO_X, ADSR_OSCILLO_Y, ADSR_OSCILLO_W, ADSR_OSCILLO_H);
	// Only the parameter scope has a group, and that group is not in the
	// window's tree.
	_gui_ptr->use_gui_layout().use_cgi(SCOPE_CGI).push_back(_param_scope);
	return 0;
}

void GuiOscilloMgr::place_scope(Scope& scope, int x, int y, int w, int h)
{
	scope.set_box(pengui::Rect(0, 0, w, h));
	scope.set_rel_coord(pengui::Coord2D(x, y));
	scope.use_display().enable_prefilling(true);
	scope.use_display().clear_buffers();
	scope.use_renderer().clear_buffers();
	scope.set_custom_checker(&_null_checker);
}

void GuiOscilloMgr::start_drawing(float period)
{
	_period = period;
	// The request is recorded even when the setting keeps the display off; in that case no timer
	// is started.
	_drawing_flag = true;
	if (_display_flag)
	{
		start();
	}
}

void GuiOscilloMgr::stop_drawing()
{
	stop();
	_drawing_flag = false;
}

void GuiOscilloMgr::restore()
{
	if (_selected_param_ptr != nullptr)
	{
		// release_param clears _selected_param_ptr on the way, so a second restore does nothing.
		do_unselect(_selected_param_ptr);
	}
}

void GuiOscilloMgr::start()
{
	// A timer still running is cleared before its id can be overwritten, so a restart never leaves
	// two of them ticking.
	stop();
	clear_scopes();
	if (_gui_ptr == nullptr)
	{
		return;
	}
	// The id is taken over only when the request is answered with 0. Otherwise _timer_id keeps the
	// -1 left by stop() and is_running() stays false.
	int id = -1;
	pengui::SetTimer msg(*this, _period, id);
	if (_gui_ptr->use_gui_layout().use_cgi(TIMER_CGI).send_message(msg) == 0)
	{
		_timer_id = id;
	}
}

void GuiOscilloMgr::stop()
{
	// With no timer this returns before _gui_ptr is used, so stopping twice, or before init, does
	// no harm.
	if (_timer_id < 0)
	{
		return;
	}
	pengui::ClearTimer msg(_timer_id);
	_gui_ptr->use_gui_layout().use_cgi(TIMER_CGI).send_message(msg);
	_timer_id = -1;
	clear_scopes();
	// Redrawn as they are, empty: a renderer update would already draw the
	// first column of the next run.
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		use_scope(i).invalidate_all();
	}
}

void GuiOscilloMgr::clear_scopes()
{
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		Scope& scope = use_scope(i);
		scope.use_display().clear_buffers();
		scope.use_renderer().clear_buffers();
	}
}

int GuiOscilloMgr::send_message(pengui::MessageInterface& /*msg*/)
{
	// The message is not examined: whatever arrives here redraws all three scopes.
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		use_scope(i).refresh_display();
	}
	return 0;
}

void GuiOscilloMgr::do_select(FullJxvParamBase* param_ptr)
{
	// A null parameter hooks nothing and leaves the current selection as it is; the renderers are
	// still switched to the live probes. Selecting the same parameter again skips the release and
	// hooks the probes once more.
	if (param_ptr != nullptr)
	{
		// One parameter at a time holds the probes: the one that had them
		// must not keep them past this editor.
		if (_selected_param_ptr != nullptr && _selected_param_ptr != param_ptr)
		{
			release_param(*_selected_param_ptr);
		}
		param_ptr->set_main_probe(_param_probe);
		param_ptr->use_lfo_mod().set_probe(_lfo_probe);
		param_ptr->use_adsr_mod().set_probe(_adsr_probe);
		_selected_param_ptr = param_ptr;
	}
	set_scope_probes(_param_probe, _lfo_probe, _adsr_probe);
}

void GuiOscilloMgr::do_unselect(FullJxvParamBase* param_ptr)
{
	if (param_ptr != nullptr)
	{
		release_param(*param_ptr);
	}
	set_scope_probes(_idle_onepole_probe, _idle_bipole_probe, _idle_bipole_probe);
}

// Each removal returns once the audio thread has finished with the probe.
void GuiOscilloMgr::release_param(FullJxvParamBase& param)
{
	param.remove_main_probe();
	param.use_lfo_mod().remove_probe();
	param.use_adsr_mod().remove_probe();
	param.remove_midi_probe();
	// Releasing a parameter other than the selected one must not forget the selection, which still
	// has probes to give back.
	if (_selected_param_ptr == &param)
	{
		_selected_param_ptr = nullptr;
	}
}

// Renderers and _scope_probe_arr must change together, since use_scope_probe answers from the
// array alone.
void GuiOscilloMgr::set_scope_probes(pengui::OscilloProbeInterface& param, pengui::OscilloProbeInterface& lfo,
                                     pengui::OscilloProbeInterface& adsr)
{
	_param_scope.use_renderer().set_probe(param);
	_lfo_scope.use_renderer().set_probe(lfo);
	_adsr_scope.use_renderer().set_probe(adsr);
	_scope_probe_arr [ScopeIndex_PARAM] = &param;
	_scope_probe_arr [ScopeIndex_LFO] = &lfo;
	_scope_probe_arr [ScopeIndex_ADSR] = &adsr;
}

// A missing or unreadable setting leaves the display as it was.
void GuiOscilloMgr::load_settings()
{
	if (_pref_path.empty())
	{
		return;
	}
	std::string txt;
	try
	{
		sys::PersistentKeyList keys(_pref_path, false);
		if (keys.get_key(_key_display_0, txt) != 0)
		{
			return;
		}
	}
	catch (std::exception const&)
	{
		return;
	}
	// A number too large for an int still is not 0.
	char const* const txt_0 = txt.c_str();
	// strtol leaves the end pointer at the start when it finds no number. So "0" turns the display
	// off, "12x" turns it on, and "abc" changes nothing.
	char* end_0 = nullptr;
	long const val = std::strtol(txt_0, &end_0, 10);
	if (end_0 != txt_0)
	{
		_display_flag = (val != 0);
	}
}

GuiOscilloMgr::Scope& GuiOscilloMgr::use_scope(int index)
{
	// An index that is neither the LFO's nor the envelope's gives the parameter scope.
	return (index == ScopeIndex_LFO) ? _lfo_scope : (index == ScopeIndex_ADSR) ? _adsr_scope : _param_scope;
}

pengui::OscilloProbeInterface& GuiOscilloMgr::use_scope_probe(int index)
{
	// An index out of range falls back to the parameter scope's entry. The entries are null until
	// init fills them, and the idle probe then stands in, so a reference can always be returned.
	bool const known_flag = (index >= 0 && index < ScopeIndex_NBR_ELT);
	pengui::OscilloProbeInterface* const probe_ptr = _scope_probe_arr [known_flag ? index : ScopeIndex_PARAM];
	return (probe_ptr != nullptr) ? *probe_ptr : _idle_onepole_probe;
}
