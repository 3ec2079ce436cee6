#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

#include <string>

namespace mppi
{

// "Show automated parameters": whether the controls show the picture that
// marks an automated parameter, kept in the persistent key store.
class SetupMLRtasShowAuto
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	static const char RTAS_SHOW_AUTO_KEY_0[];
	static const char RTAS_SHOW_AUTO_YES_0[];
	static const char RTAS_SHOW_AUTO_NO_0[];

	SetupMLRtasShowAuto();

	void set_path(std::string const& path) { _path = path; }
	std::string const& get_path() const { return _path; }

	// A missing or unknown value is stored as "show" and applied.
	bool get_mode();
	// Stores the mode and shows or hides the mark on every control.
	void set_mode(bool show);
	bool read_mode() { return get_mode(); }
	void update_gui() { set_mode(get_mode()); }
	void update();

private:
	void do_act() override;
	void apply(bool show);

	std::string _path;
};

}  // namespace mppi
