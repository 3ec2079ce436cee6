#pragma once

namespace basic
{

class ConfKeyMulti;

// A component whose settings the settings manager saves and loads.
class SettingClientInterface
{
public:
	virtual ~SettingClientInterface() = default;

	// Adds or replaces this component's keys in root; 0 on success.
	virtual int save_settings(ConfKeyMulti& root) = 0;
	// Reads this component's keys from root, valid only during the call.
	virtual int load_settings(ConfKeyMulti const& root) = 0;
};

}  // namespace basic
