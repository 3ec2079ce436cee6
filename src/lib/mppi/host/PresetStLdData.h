#pragma once

namespace mppi
{

// The preset pane's small state. Editor thread only.
class PresetStLdData
{
public:
	explicit PresetStLdData(int nbr_presets) : _nbr_presets(nbr_presets) {}
	virtual ~PresetStLdData() = default;

	// Seconds.
	void set_transition_time(float seconds) { _transition_time = seconds; }
	float get_transition_time() const { return _transition_time; }
	// -1: none selected.
	void set_cur_preset_nbr(int nbr) { _cur_preset_nbr = nbr; }
	int get_cur_preset_nbr() const { return _cur_preset_nbr; }
	int get_nbr_presets() const { return _nbr_presets; }

private:
	float _transition_time = 0;
	int _cur_preset_nbr = -1;
	int _nbr_presets;
};

}  // namespace mppi
