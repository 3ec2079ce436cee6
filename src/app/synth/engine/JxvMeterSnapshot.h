#pragma once

// What the editor's meters show, read in one go from the DSP part's own
// meters (each a relaxed atomic): the editor's thread fills it on a meter's
// timer tick, the audio thread never sees it.
struct JxvMeterSnapshot
{
	static constexpr int NBR_CHN = 2;
	static constexpr int NBR_BUSES = 4;
	static constexpr int NBR_BANDS = 4;

	float _peak_out_arr[NBR_CHN] = {};
	// RMS of each synth bus as it enters the mix stage.
	float _bus_in_arr[NBR_BUSES] = {};
	float _band_in_arr[NBR_BANDS] = {};
	float _band_out_arr[NBR_BANDS] = {};
};
