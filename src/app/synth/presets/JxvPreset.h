#pragma once

#include "synth/presets/JxvPresetSampleSet.h"

#include "mppi/host/PresetDesc.h"

// A decoded preset: the values of all parameters and what the preset chunks
// carry, with the samples of the two oscillators.
class JxvPreset : public mppi::PresetDesc
{
public:
	static constexpr int NBR_PARAM = 1216;
	static constexpr int NBR_SPL_SET = 2;

	JxvPreset();
	JxvPreset(JxvPreset const& other) = default;
	JxvPreset& operator=(JxvPreset const& other) = default;
	~JxvPreset() override = default;

	// index 0 or 1; not checked.
	JxvPresetSampleSet& get_spl_set(int index) { return _spl_set_arr[index]; }
	JxvPresetSampleSet const& get_spl_set(int index) const { return _spl_set_arr[index]; }
	void set_spl_set(int index, JxvPresetSampleSet const& spl_set) { _spl_set_arr[index] = spl_set; }

private:
	JxvPresetSampleSet _spl_set_arr[NBR_SPL_SET];
};
