#pragma once

#include "synth/engine/OscilloMgrInterface.h"

#include "jx_lib/OscilloProbeBiPole.h"
#include "jx_lib/OscilloProbeOnePole.h"
#include "pengui/AlphaRGB.h"
#include "pengui/BoundingBoxNullChecker.h"
#include "pengui/Coord2D.h"
#include "pengui/MessageHandlerInterface.h"

#include <cstdint>
#include <string>

class JxvGuiHostInterface;

namespace pengui
{
class OscilloProbeInterface;
}

struct JxvScopeProbes;

// What the editions' scope managers share: three scopes of the selected sound
// parameter (its modulated value, its LFO and its envelope). The audio thread
// ticks the probes hooked to the parameter; the scopes read them and redraw
// from their own timer while the editor is open and the "scope_display"
// setting allows it. Without a selection the scopes read idle probes that
// nothing ticks. S is the scope control, which gives its renderer by
// use_renderer(). An edition adds its sizes, colours and placing, and the
// handler through which the timer reaches the window. Instantiated in
// GuiOscilloMgrBase.cpp.
//
// Main thread. The probes a parameter ticks are the DSP part's, so the audio
// thread never reaches into this manager; restore lets the last parameter go.
template <class S>
class GuiOscilloMgrBase : public pengui::MessageHandlerInterface, public OscilloMgrInterface
{
public:
	typedef S Scope;

	enum ScopeIndex
	{
		ScopeIndex_PARAM = 0,
		ScopeIndex_LFO,
		ScopeIndex_ADSR,

		ScopeIndex_NBR_ELT
	};

	static constexpr char const* _key_display_0 = "scope_display";

	~GuiOscilloMgrBase() override = default;

	// period in seconds.
	void start_drawing(float period);
	void stop_drawing();
	// Stored in the setting; starts or stops the scopes of an open editor.
	void enable_display(bool flag);
	// Before shutdown, while the DSP part lives: the selected parameter lets
	// go of the probes.
	void restore();
	void load_settings();
	void save_settings() const;

	// The timer's tick: every scope draws what its probe saw.
	int send_message(pengui::MessageInterface& msg) override;

	bool is_running() const { return _timer_id >= 0; }
	int get_timer_id() const { return _timer_id; }
	float get_period() const { return _period; }
	bool is_drawing_requested() const { return _drawing_flag; }
	bool is_display_enabled() const { return _display_flag; }
	std::string const& get_pref_path() const { return _pref_path; }
	FullJxvParamBase* get_selected_param() const { return _selected_param_ptr; }
	Scope& use_scope(int index);
	pengui::OscilloProbeInterface& use_scope_probe(int index);
	// The probes a selected parameter ticks; init takes the DSP part's. They
	// outlive this manager. Nothing is hooked before.
	void set_probes(JxvScopeProbes& probes);

protected:
	// How an edition draws its traces.
	struct Look
	{
		// Colours are given red, green, blue, alpha.
		static pengui::AlphaRGB color(int r, int g, int b, int a)
		{
			return pengui::AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a) };
		}

		pengui::AlphaRGB draw_color;
		pengui::AlphaRGB fill_color;
		float thickness;
		// The parameter scope's share of its height.
		float param_amp_factor;
	};

	GuiOscilloMgrBase(pengui::Coord2D const& param_size, pengui::Coord2D const& lfo_size,
	                  pengui::Coord2D const& adsr_size);

	// Sets the scopes up with the idle probes and takes the preferences of
	// the editor's DSP part; throws std::bad_cast when it keeps none.
	void init_scopes(::JxvGuiHostInterface& gui, Look const& look);
	// Box (0, 0, size) at pos, empty, and never hit by the mouse.
	void place_scope(int index, pengui::Coord2D const& pos, pengui::Coord2D const& size);
	// The look and the places an edition's manager gives by its constants,
	// which both editions name alike.
	template <class Mgr>
	static Look look_of();
	template <class Mgr>
	void place_scopes_of();

private:
	// The group through which the timer requests climb to the window; null
	// before init.
	virtual pengui::MessageHandlerInterface* do_use_timer_handler() = 0;

	void do_select(FullJxvParamBase* param_ptr) override;
	void do_unselect(FullJxvParamBase* param_ptr) override;

	void setup_scope(Scope& scope, Look const& look, float amp, float offset,
	                 pengui::OscilloProbeInterface& probe);
	void set_scope_probes(pengui::OscilloProbeInterface& param, pengui::OscilloProbeInterface& lfo,
	                      pengui::OscilloProbeInterface& adsr);
	void release_param(FullJxvParamBase& param);
	void start();
	void stop();
	void clear_scopes();

	std::int32_t _timer_id = -1;
	float _period = 0.03f;
	bool _drawing_flag = false;
	bool _display_flag = true;
	std::string _pref_path;
	Scope _param_scope;
	Scope _lfo_scope;
	Scope _adsr_scope;
	// The DSP part's, which the audio thread ticks; null before init.
	JxvScopeProbes* _probes_ptr = nullptr;
	jx_lib::OscilloProbeBiPole _idle_bipole_probe;
	jx_lib::OscilloProbeOnePole _idle_onepole_probe;
	pengui::BoundingBoxNullChecker _null_checker;
	// The parameter the probes hang on, null when none.
	FullJxvParamBase* _selected_param_ptr = nullptr;
	// What each scope reads, for the record.
	pengui::OscilloProbeInterface* _scope_probe_arr [ScopeIndex_NBR_ELT] {};
};

template <class S>
template <class Mgr>
typename GuiOscilloMgrBase<S>::Look GuiOscilloMgrBase<S>::look_of()
{
	Look look;
	look.draw_color = Look::color(Mgr::OSCILLO_DRAW_COLOR_R, Mgr::OSCILLO_DRAW_COLOR_G, Mgr::OSCILLO_DRAW_COLOR_B, 255);
	look.fill_color = Look::color(Mgr::OSCILLO_FILL_COLOR_R, Mgr::OSCILLO_FILL_COLOR_G, Mgr::OSCILLO_FILL_COLOR_B, 0);
	look.thickness = Mgr::_oscillo_thickness;
	look.param_amp_factor = Mgr::_oscillo_amp_factor;
	return look;
}

template <class S>
template <class Mgr>
void GuiOscilloMgrBase<S>::place_scopes_of()
{
	place_scope(ScopeIndex_PARAM, pengui::Coord2D(Mgr::PARAM_OSCILLO_X, Mgr::PARAM_OSCILLO_Y),
	            pengui::Coord2D(Mgr::PARAM_OSCILLO_W, Mgr::PARAM_OSCILLO_H));
	place_scope(ScopeIndex_LFO, pengui::Coord2D(Mgr::LFO_OSCILLO_X, Mgr::LFO_OSCILLO_Y),
	            pengui::Coord2D(Mgr::LFO_OSCILLO_W, Mgr::LFO_OSCILLO_H));
	place_scope(ScopeIndex_ADSR, pengui::Coord2D(Mgr::ADSR_OSCILLO_X, Mgr::ADSR_OSCILLO_Y),
	            pengui::Coord2D(Mgr::ADSR_OSCILLO_W, Mgr::ADSR_OSCILLO_H));
}
