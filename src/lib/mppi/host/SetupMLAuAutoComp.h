#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

#include <string>

namespace mppi
{

// "Old erroneous AU automation": a switch kept in the persistent key store
// for the Audio Unit edition; mode 1 is the new behaviour, 0 the old one.
class SetupMLAuAutoComp
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	static const char AU_AUTO_COMPATIBILITY_KEY_0[];
	static const char AU_AUTO_COMPATIBILITY_NEW_0[];
	static const char AU_AUTO_COMPATIBILITY_OLD_0[];

	SetupMLAuAutoComp();

	void set_path(std::string const& path) { _path = path; }
	std::string const& get_path() const { return _path; }

	// A missing or unknown value is stored as the new mode.
	bool get_mode();
	void set_mode(bool new_mode);
	bool read_mode() { return get_mode(); }
	void update();

private:
	void do_act() override;

	std::string _path;
};

}  // namespace mppi
