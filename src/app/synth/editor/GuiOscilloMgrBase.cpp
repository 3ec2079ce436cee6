/*
 * Runs three scopes, for a parameter, its LFO and its envelope, from one periodic timer whose
 * ticks arrive at send_message. The timer is started only when the editor has asked for drawing
 * and the display setting is on; each condition has its own flag, so either can change without
 * losing the other. Selecting a parameter attaches the engine's probes to it and points the
 * renderers at them, and unselecting puts idle probes back. init_scopes comes first, as it
 * supplies the probes and the stored setting, and restore must run while the selected parameter
 * still exists.
 */
#include "synth/editor/GuiOscilloMgrBase.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/engine/JxvScopeProbes.h"
#include "synth/params/FullJxvParamBase.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "jx_lib/OscilloCtrl.h"
#include "mppi/host/PluginInternal.h"
#include "pengui/AlphaPicData24.h"
#include "pengui/ClearTimer.h"
#include "pengui/PicData24.h"
#include "pengui/PixBlenderAlpha.h"
#include "pengui/PixBlenderOpaque.h"
#include "pengui/ScrScrollDispInterface.h"
#include "pengui/SetTimer.h"
#include "sys/PersistentKeyList.h"

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace
{

constexpr int SCROLLING_SPEED = 30;
constexpr float BRIGHTNESS_FACTOR = 0.3f;

}  // namespace

template <class S>
GuiOscilloMgrBase<S>::GuiOscilloMgrBase(pengui::Coord2D const& param_size, pengui::Coord2D const& lfo_size,
                                        pengui::Coord2D const& adsr_size)
:	_param_scope(param_size)
,	_lfo_scope(lfo_size)
,	_adsr_scope(adsr_size)
{
}

template <class S>
void GuiOscilloMgrBase<S>::init_scopes(::JxvGuiHostInterface& gui, Look const& look)
{
	float const param_h = float(_param_scope.use_display().get_height());
	// With a height of 89 and a factor of 0.70710677, the amplitude is 87 x 0.7071 = 61.5 and the
	// offset (89 - 61.5) / 2 = 13.7, which centres the trace. The other two scopes use the full
	// height less one pixel at either edge: 60 gives an amplitude of 58 and an offset of 1.
	float const param_amp = (param_h - 2) * look.param_amp_factor;
	setup_scope(_param_scope, look, param_amp, (param_h - param_amp) * 0.5f, _idle_onepole_probe);
	setup_scope(_lfo_scope, look, float(_lfo_scope.use_display().get_height()) - 2.0f, 1.0f,
	            _idle_bipole_probe);
	setup_scope(_adsr_scope, look, float(_adsr_scope.use_display().get_height()) - 2.0f, 1.0f,
	            _idle_bipole_probe);
	// Until a parameter is selected the renderers read the idle probes, so they have a source from
	// the start.
	_scope_probe_arr [ScopeIndex_PARAM] = &_idle_onepole_probe;
	_scope_probe_arr [ScopeIndex_LFO] = &_idle_bipole_probe;
	_scope_probe_arr [ScopeIndex_ADSR] = &_idle_bipole_probe;
	_idle_bipole_probe.reset();
	_idle_onepole_probe.reset();

	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	// Tested before the pointer is dereferenced below; a DSP part of the wrong class makes the
	// reference cast throw the same exception.
	if (dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	set_probes(gui.use_gui_dsp().use_scope_probes());
	_pref_path = dynamic_cast<mppi::PluginInternal&>(*dsp_ptr).get_pref_path();
	load_settings();
}

template <class S>
void GuiOscilloMgrBase<S>::setup_scope(Scope& scope, Look const& look, float amp, float offset,
                                       pengui::OscilloProbeInterface& probe)
{
	pengui::OscilloRendererInterface& rend = scope.use_renderer();
	rend.set_drawing_color(look.draw_color);
	scope.use_display().set_filling_color(look.fill_color);
	rend.set_thickness(look.thickness);
	rend.set_amp(amp);
	rend.set_offset(offset);
	// Brightness grows with the height of the display: 60 pixels give 18.
	rend.set_brightness(float(scope.use_display().get_height()) * BRIGHTNESS_FACTOR);
	rend.set_scrolling_speed(float(SCROLLING_SPEED));
	rend.set_probe(probe);
}

template <class S>
void GuiOscilloMgrBase<S>::place_scope(int index, pengui::Coord2D const& pos, pengui::Coord2D const& size)
{
	Scope& scope = use_scope(index);
	scope.set_box(pengui::Rect(0, 0, size.x, size.y));
	scope.set_rel_coord(pos);
	scope.use_display().enable_prefilling(true);
	scope.use_display().clear_buffers();
	scope.use_renderer().clear_buffers();
	scope.set_custom_checker(&_null_checker);
}

template <class S>
void GuiOscilloMgrBase<S>::start_drawing(float period)
{
	// Kept even while the display is off, because enable_display may start the timer later with
	// this period.
	_period = period;
	_drawing_flag = true;
	if (_display_flag)
	{
		start();
	}
}

template <class S>
void GuiOscilloMgrBase<S>::stop_drawing()
{
	stop();
	_drawing_flag = false;
}

template <class S>
void GuiOscilloMgrBase<S>::enable_display(bool flag)
{
	_display_flag = flag;
	// Switching off leaves _drawing_flag alone, so switching on again resumes the drawing the
	// editor had asked for.
	if (! flag)
	{
		stop();
	}
	else if (_drawing_flag)
	{
		start();
	}
	save_settings();
}

template <class S>
void GuiOscilloMgrBase<S>::restore()
{
	if (_selected_param_ptr != nullptr)
	{
		// The pointer goes by value, so release_param can clear the member while the call is still
		// using it.
		do_unselect(_selected_param_ptr);
	}
}

template <class S>
void GuiOscilloMgrBase<S>::start()
{
	// A timer still running is cleared first; otherwise its id would be overwritten and it could
	// no longer be stopped.
	stop();
	clear_scopes();
	pengui::MessageHandlerInterface* const handler_ptr = do_use_timer_handler();
	if (handler_ptr == nullptr)
	{
		return;
	}
	int id = -1;
	pengui::SetTimer msg(*this, _period, id);
	// Only an accepted request sets _timer_id. After a refusal it stays at -1, which stop reads as
	// not running.
	if (handler_ptr->send_message(msg) == 0)
	{
		_timer_id = id;
	}
}

template <class S>
void GuiOscilloMgrBase<S>::stop()
{
	if (_timer_id < 0)
	{
		return;
	}
	pengui::ClearTimer msg(_timer_id);
	if (pengui::MessageHandlerInterface* const handler_ptr = do_use_timer_handler())
	{
		handler_ptr->send_message(msg);
	}
	// Dropped even when there is no handler to take the message, so the next start begins afresh.
	_timer_id = -1;
	clear_scopes();
	// Redrawn as they are, empty: a renderer update would already draw the
	// first column of the next run.
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		use_scope(i).invalidate_all();
	}
}

template <class S>
void GuiOscilloMgrBase<S>::clear_scopes()
{
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		Scope& scope = use_scope(i);
		scope.use_display().clear_buffers();
		scope.use_renderer().clear_buffers();
	}
}

template <class S>
int GuiOscilloMgrBase<S>::send_message(pengui::MessageInterface& /*msg*/)
{
	// The message is not looked at: whatever arrives here counts as a tick and refreshes each
	// scope, shown or not.
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		use_scope(i).refresh_display();
	}
	return 0;
}

// A new editor's scopes start from rest.
template <class S>
void GuiOscilloMgrBase<S>::set_probes(JxvScopeProbes& probes)
{
	_probes_ptr = &probes;
	probes.param.reset();
	probes.lfo.reset();
	probes.adsr.reset();
}

template <class S>
void GuiOscilloMgrBase<S>::do_select(FullJxvParamBase* param_ptr)
{
	// Before init_scopes there are no engine probes to hand out.
	if (_probes_ptr == nullptr)
	{
		return;
	}
	// A null parameter leaves the attachments as they are, yet the scopes still switch to the
	// engine's probes below.
	if (param_ptr != nullptr)
	{
		// One parameter at a time holds the probes: the one that had them
		// must not keep them past this editor.
		if (_selected_param_ptr != nullptr && _selected_param_ptr != param_ptr)
		{
			release_param(*_selected_param_ptr);
		}
		param_ptr->set_main_probe(_probes_ptr->param);
		param_ptr->use_lfo_mod().set_probe(_probes_ptr->lfo);
		param_ptr->use_adsr_mod().set_probe(_probes_ptr->adsr);
		_selected_param_ptr = param_ptr;
	}
	set_scope_probes(_probes_ptr->param, _probes_ptr->lfo, _probes_ptr->adsr);
}

template <class S>
void GuiOscilloMgrBase<S>::do_unselect(FullJxvParamBase* param_ptr)
{
	// With null, only the scopes change, going back to the idle probes.
	if (param_ptr != nullptr)
	{
		release_param(*param_ptr);
	}
	set_scope_probes(_idle_onepole_probe, _idle_bipole_probe, _idle_bipole_probe);
}

// Each removal returns once the audio thread has finished with the probe.
template <class S>
void GuiOscilloMgrBase<S>::release_param(FullJxvParamBase& param)
{
	param.remove_main_probe();
	param.use_lfo_mod().remove_probe();
	param.use_adsr_mod().remove_probe();
	param.remove_midi_probe();
	// Releasing some other parameter must not wipe the record of the one that holds the probes.
	if (_selected_param_ptr == &param)
	{
		_selected_param_ptr = nullptr;
	}
}

template <class S>
void GuiOscilloMgrBase<S>::set_scope_probes(pengui::OscilloProbeInterface& param,
                                            pengui::OscilloProbeInterface& lfo,
                                            pengui::OscilloProbeInterface& adsr)
{
	_param_scope.use_renderer().set_probe(param);
	_lfo_scope.use_renderer().set_probe(lfo);
	_adsr_scope.use_renderer().set_probe(adsr);
	// Mirrors what the renderers were just given, so that use_scope_probe can answer without
	// asking them; the two must change together.
	_scope_probe_arr [ScopeIndex_PARAM] = &param;
	_scope_probe_arr [ScopeIndex_LFO] = &lfo;
	_scope_probe_arr [ScopeIndex_ADSR] = &adsr;
}

// A missing or unreadable setting leaves the display as it was.
template <class S>
void GuiOscilloMgrBase<S>::load_settings()
{
	// Without a preference path nothing is read, and save_settings likewise writes nothing.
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
	char* end_0 = nullptr;
	long const val = std::strtol(txt_0, &end_0, 10);
	// strtol leaves the end at the start when it finds no number, so "abc" changes nothing, while
	// "0" turns the display off and "12" turns it on.
	if (end_0 != txt_0)
	{
		_display_flag = (val != 0);
	}
}

// A setting that cannot be stored keeps the display as it is for this run.
template <class S>
void GuiOscilloMgrBase<S>::save_settings() const
{
	if (_pref_path.empty())
	{
		return;
	}
	try
	{
		sys::PersistentKeyList(_pref_path, false).set_key(_key_display_0, _display_flag ? "1" : "0");
	}
	catch (std::exception const&)
	{
	}
}

template <class S>
typename GuiOscilloMgrBase<S>::Scope& GuiOscilloMgrBase<S>::use_scope(int index)
{
	// An unknown index falls back to the parameter scope.
	return (index == ScopeIndex_LFO) ? _lfo_scope : (index == ScopeIndex_ADSR) ? _adsr_scope : _param_scope;
}

template <class S>
pengui::OscilloProbeInterface& GuiOscilloMgrBase<S>::use_scope_probe(int index)
{
	// An index out of range gets the parameter scope's probe, and an entry still null gets the
	// idle one, so the reference returned is bound to a real probe.
	bool const known_flag = (index >= 0 && index < ScopeIndex_NBR_ELT);
	pengui::OscilloProbeInterface* const probe_ptr = _scope_probe_arr [known_flag ? index : ScopeIndex_PARAM];
	return (probe_ptr != nullptr) ? *probe_ptr : _idle_onepole_probe;
}

// The member definitions are visible only in this file, so a scope type used by an edition needs
// its instantiation here, or its editor will not link.
template class GuiOscilloMgrBase<jx_lib::OscilloCtrl<pengui::AlphaPicData24, pengui::PixBlenderAlpha>>;
template class GuiOscilloMgrBase<jx_lib::OscilloCtrl<pengui::PicData24, pengui::PixBlenderOpaque>>;
