#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

#include <string>

namespace mppi
{

class SettingAutoload;

// The autoload switch: whether the latest settings file is loaded into every
// new instance. Its label shows that file.
class SetupMLAutoloadSettings
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	static constexpr int MAX_SHOWN_LEN = 64;

	// Null before the setup manager has an editor with settings.
	SettingAutoload* use_autoload() const;
	void update();

	// "Undefined" for none; a long path keeps its end behind "...".
	static std::string make_shown_path(std::string const& path, bool defined_flag);

private:
	void do_act() override;
};

}  // namespace mppi
