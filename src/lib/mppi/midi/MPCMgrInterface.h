#pragma once

namespace mppi
{

class PresetDesc;

// What presets, the program loader and the editor read and change of MIDI
// parameter control: which source (-1 none, 0-20) drives which parameter,
// through which curve (0-25) and with which sensitivity (-4 to 4).
class MPCMgrInterface
{
public:
	virtual ~MPCMgrInterface() = default;

	virtual int get_nbr_params() const = 0;
	virtual int get_nbr_midi_params() const = 0;
	virtual int get_nbr_connected_params() const = 0;
	virtual int get_nbr_src() const = 0;
	virtual int get_nbr_curve() const = 0;
	virtual bool is_param_midi(int param) const = 0;
	virtual int get_next_midi_param(int param) const = 0;
	virtual int get_next_connected_param(int param) const = 0;
	virtual void disconnect_all_params() = 0;
	virtual bool is_param_connected(int param) const = 0;
	virtual int get_param_src(int param) const = 0;
	virtual void set_param_src(int param, int src) = 0;
	virtual double get_param_sens(int param) const = 0;
	virtual void set_param_sens(int param, double sens) = 0;
	virtual int get_param_curve(int param) const = 0;
	virtual void set_param_curve(int param, int curve) = 0;
	virtual void apply_preset(PresetDesc const& desc) = 0;
};

}  // namespace mppi
