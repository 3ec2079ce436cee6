#pragma once

namespace mppi
{

// A listener that loads or stores a preset by number, so that number
// buttons, selectors and the all-presets button drive one selection.
class PresetListenerSelInterface
{
public:
	virtual ~PresetListenerSelInterface() = default;

	// Loads preset nbr with the current transition time.
	void load_interpolate(int preset_nbr) { do_load_interpolate(preset_nbr); }
	// Stores the current sound into preset nbr.
	void store(int preset_nbr) { do_store(preset_nbr); }

protected:
	virtual void do_load_interpolate(int preset_nbr) = 0;
	virtual void do_store(int preset_nbr) = 0;
};

}  // namespace mppi
