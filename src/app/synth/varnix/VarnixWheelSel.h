#pragma once

#include <cstdint>

// What a wheel-driven Varnix mode keeps of its keys and the wheel: which of
// up to 16 keys or groups are held, whether the wheel is taken from the synth
// (from a selecting key-down until none is held), and the wheel's last value,
// from which each move is measured. Audio thread only.
class VarnixWheelSel
{
public:
	static constexpr int MAX_NBR_ELT = 16;

	// nbr_elt: positions 0 .. nbr_elt - 1; others are ignored.
	explicit VarnixWheelSel(int nbr_elt) : _nbr_elt(nbr_elt) {}

	// Also takes the wheel.
	void select(int pos);
	// Gives the wheel back when nothing stays selected.
	void deselect(int pos);
	bool is_selected(int pos) const;
	bool is_selected() const { return _bits != 0; }
	bool is_capturing() const { return _capturing; }

	// New wheel value minus the last one; stores the new one.
	float compute_delta(float val);
	float get_last() const { return _last_val; }

	// Nothing selected, the wheel given back and measured from 0.
	void clear();

private:
	bool is_pos(int pos) const { return pos >= 0 && pos < _nbr_elt; }

	int _nbr_elt;
	uint16_t _bits = 0;
	float _last_val = 0.0f;
	bool _capturing = false;
};
