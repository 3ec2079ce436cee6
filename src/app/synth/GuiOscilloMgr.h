#pragma once

#include "synth/GuiPart.h"
#include "synth/OscilloMgrInterface.h"

#include "jx_lib/OscilloCtrl.h"
#include "jx_lib/OscilloProbeBiPole.h"
#include "jx_lib/OscilloProbeOnePole.h"
#include "pengui/AlphaPicData24.h"
#include "pengui/BoundingBoxNullChecker.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/PixBlenderAlpha.h"

#include <cstdint>
#include <string>

// The three scopes of the selected sound parameter: its modulated value, its
// LFO and its envelope. The audio thread ticks the probes hooked to the
// parameter; the scopes read them and redraw from their own timer while the
// editor is open and the "scope_display" setting allows it. Without a
// selection the scopes read idle probes that nothing ticks. This edition's
// window does not show the scopes; they run all the same.
//
// Main thread. A probe leaves a parameter before unselect returns, so the
// audio thread is done with it; restore lets the last parameter go.
class GuiOscilloMgr : public pengui::MessageHandlerInterface, public OscilloMgrInterface, public GuiPart
{
public:
	typedef jx_lib::OscilloCtrl<pengui::AlphaPicData24, pengui::PixBlenderAlpha> Scope;

	enum ScopeIndex
	{
		ScopeIndex_PARAM = 0,
		ScopeIndex_LFO,
		ScopeIndex_ADSR,

		ScopeIndex_NBR_ELT
	};

	static constexpr std::int32_t PARAM_OSCILLO_X = 516;
	static constexpr std::int32_t PARAM_OSCILLO_Y = 6;
	static constexpr std::int32_t PARAM_OSCILLO_W = 89;
	static constexpr std::int32_t PARAM_OSCILLO_H = 89;
	static constexpr std::int32_t LFO_OSCILLO_X = 39;
	static constexpr std::int32_t LFO_OSCILLO_Y = 21;
	static constexpr std::int32_t LFO_OSCILLO_W = 81;
	static constexpr std::int32_t LFO_OSCILLO_H = 60;
	static constexpr std::int32_t ADSR_OSCILLO_X = 37;
	static constexpr std::int32_t ADSR_OSCILLO_Y = 21;
	static constexpr std::int32_t ADSR_OSCILLO_W = 81;
	static constexpr std::int32_t ADSR_OSCILLO_H = 60;
	static constexpr int OSCILLO_DRAW_COLOR_R = 22;
	static constexpr int OSCILLO_DRAW_COLOR_G = 22;
	static constexpr int OSCILLO_DRAW_COLOR_B = 22;
	static constexpr int OSCILLO_FILL_COLOR_R = 0;
	static constexpr int OSCILLO_FILL_COLOR_G = 0;
	static constexpr int OSCILLO_FILL_COLOR_B = 0;
	static constexpr float _oscillo_thickness = 1.5f;
	static constexpr float _oscillo_amp_factor = 0.70710677f;
	static constexpr char const* _key_display_0 = "scope_display";
	// The layout's control-group item that holds the parameter scope, and the
	// one through which timer requests climb to the window.
	static constexpr int SCOPE_CGI = 3;
	static constexpr int TIMER_CGI = 0;

	GuiOscilloMgr();
	~GuiOscilloMgr() override = default;

	// Throws std::bad_cast when the DSP part keeps no preferences.
	int init(JXVarnixGui& gui);
	// After the window layout's build.
	int build();
	// period in seconds.
	void start_drawing(float period);
	void stop_drawing();
	// Before shutdown, while the DSP part lives: the selected parameter lets
	// go of the probes.
	void restore();
	void load_settings();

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

private:
	void do_select(FullJxvParamBase* param_ptr) override;
	void do_unselect(FullJxvParamBase* param_ptr) override;

	void setup_scope(Scope& scope, int h, float amp, float offset, pengui::OscilloProbeInterface& probe);
	void place_scope(Scope& scope, int x, int y, int w, int h);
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
	jx_lib::OscilloProbeOnePole _param_probe;
	jx_lib::OscilloProbeBiPole _lfo_probe;
	jx_lib::OscilloProbeBiPole _adsr_probe;
	jx_lib::OscilloProbeBiPole _idle_bipole_probe;
	jx_lib::OscilloProbeOnePole _idle_onepole_probe;
	pengui::BoundingBoxNullChecker _null_checker;
	// The parameter the probes hang on, null when none.
	FullJxvParamBase* _selected_param_ptr = nullptr;
	// What each scope reads, for the record.
	pengui::OscilloProbeInterface* _scope_probe_arr [ScopeIndex_NBR_ELT] {};
};
