/*
 * Holds three independent settings and hands them back as given: no setter checks a range or
 * converts a value. Each starts at -1, so a reader has to test for that before using it. Copies
 * are memberwise and carry the unset state along.
 */
#pragma once

namespace mppi
{

// The Varnix settings carried by a preset; -1 means not set.
class PresetDescVarn
{
public:
	PresetDescVarn() = default;
	PresetDescVarn(PresetDescVarn const& other) = default;
	PresetDescVarn& operator=(PresetDescVarn const& other) = default;
	virtual ~PresetDescVarn() = default;

	void set_varnix_preset(int preset) { _varnix_preset = preset; }
	int get_varnix_preset() const { return _varnix_preset; }
	void set_varnix_morph_time(float morph_time) { _varnix_morph_time = morph_time; }
	float get_varnix_morph_time() const { return _varnix_morph_time; }
	void set_varnix_sensitivity(float sensitivity) { _varnix_sensitivity = sensitivity; }
	float get_varnix_sensitivity() const { return _varnix_sensitivity; }

private:
	int _varnix_preset = -1;
	float _varnix_morph_time = -1.0f;
	float _varnix_sensitivity = -1.0f;
};

}  // namespace mppi
