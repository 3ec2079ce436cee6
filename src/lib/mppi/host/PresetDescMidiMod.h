#pragma once

namespace mppi
{

// One MIDI modulation entry of a preset: which parameter, from which source,
// through which curve, how strongly. -1: none.
class PresetDescMidiMod
{
public:
	PresetDescMidiMod() = default;
	PresetDescMidiMod(PresetDescMidiMod const& other) = default;
	PresetDescMidiMod& operator=(PresetDescMidiMod const& other) = default;
	virtual ~PresetDescMidiMod() = default;

	void set_param(int param) { _param = param; }
	int get_param() const { return _param; }
	void set_src(int src) { _src = src; }
	int get_src() const { return _src; }
	void set_curve(int curve) { _curve = curve; }
	int get_curve() const { return _curve; }
	void set_lvl(double lvl) { _lvl = lvl; }
	double get_lvl() const { return _lvl; }

private:
	int _param = -1;
	int _src = -1;
	int _curve = -1;
	double _lvl = 0.0;
};

}  // namespace mppi
