#pragma once

#include "mppi/host/PresetConsistencyInterface.h"

namespace mppi
{
class ProgramSlot;
}

// Repairs a program after its values were changed by generation: the VCA
// level from the voice mixer's settings, the mix gains of overloaded effect
// bands, cutoffs caught by rules of the band's filter type, and the master
// volume as the inverse of the summed band outputs. Not reentrant.
class PresetConsistency : public mppi::PresetConsistencyInterface
{
public:
	static constexpr int NBR_BUS = 4;
	static constexpr int NBR_BAND = 4;
	static constexpr int NBR_PARAM = 1216;

	PresetConsistency() = default;
	~PresetConsistency() override = default;

	void get_data(mppi::ProgramSlot const& prog);
	void fix_data();
	void fix_vca_data();
	void fix_mix_data();
	void fix_band_data();
	void fix_band_filter_data();
	void update_data(mppi::ProgramSlot& prog) const;
	void update_misc_data(mppi::ProgramSlot& prog) const;

	// Working data, for inspection.
	double get_vca_level() const { return _vca; }
	double get_mix_gain(int bus, int band) const { return _mix_gain[bus][band]; }
	double get_band_input(int band) const { return _band_in[band]; }
	double get_cutoff(int band) const { return _band[band]._cutoff; }
	double get_master_vol() const { return _master_vol; }

protected:
	// mppi::PresetConsistencyInterface. A program of fewer parameters than the
	// synthesizer's is left alone.
	void do_check_preset(mppi::ProgramSlot& prog) override;

private:
	struct Band
	{
		int _type = 0;
		double _cutoff = 0;
		double _fatness = 0;
		double _disto_lvl = 0;
		double _disto_density = 0;
		double _gain = 0;
	};

	void get_pre_vca_data(mppi::ProgramSlot const& prog);
	void get_mix_data(mppi::ProgramSlot const& prog);
	void get_band_data(mppi::ProgramSlot const& prog);
	void get_misc_data(mppi::ProgramSlot const& prog);
	void update_pre_vca_data(mppi::ProgramSlot& prog) const;
	void update_mix_data(mppi::ProgramSlot& prog) const;
	void update_band_data(mppi::ProgramSlot& prog) const;

	double _sub_gain = 0;
	double _spread = 0;
	double _osc_bal = 0;
	double _noise_gain = 0;
	double _noise_bal = 0;
	double _vca = 0;
	double _mix_gain[NBR_BUS][NBR_BAND] = {};
	Band _band[NBR_BAND];
	double _master_vol = 0;
	bool _poly_flag = false;
	bool _serial_12_flag = false;
	bool _serial_34_flag = false;
	bool _serial_12_34_flag = false;
	double _bus_weight[NBR_BUS] = {};
	double _band_in[NBR_BAND] = {};
};
