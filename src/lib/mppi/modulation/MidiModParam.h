#pragma once

#include "mppi/midi/MPCInterface.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/params/NormalizedParamInterface.h"

#include <atomic>
#include <memory>

namespace mppi
{

class NotifiedInterface;

// The MIDI-modulatable side of a parameter description, combined with a
// naming base over one shared parameter core. Its one destination receives a
// source value (0..1), shaped by one of 26 curves and scaled by a sensitivity;
// in poly mode the shaped value is also kept per note, so that each voice reads
// the value of the note it plays.
//
// Values arrive on the audio thread while the control layer changes curve,
// sensitivity and connections from another: those fields are atomics. The
// per-note table lives in the object, so switching modes never allocates.
class MidiModParam
:	public MPCInterface
,	public virtual NormalizedParamInterface
{
public:
	static constexpr int NBR_CURVES = 26;
	static constexpr int NBR_NOTES = 128;
	// Entries 0-127 per note, the last one the latest value.
	static constexpr int NBR_VAL_POLY = NBR_NOTES + 1;

	MidiModParam();
	~MidiModParam() override = default;

	// MPCInterface
	int get_nbr_dest() const override { return 1; }
	const ModDest& use_dest(int index) const override;
	ModDest& use_dest(int index) override;
	void mod_value_changed(ModDest* dest_ptr) override;
	void dest_connection_changed(ModDest* dest_ptr) override;
	// Both tell the mod-change observer.
	void set_curve(int curve) override;
	void set_sensibility(float sens) override;
	int get_nbr_curve() const override { return NBR_CURVES; }

	// Core initialisation, destination named and owned, mono mode. The
	// observer is not called.
	void init(double default_val, int automation_level) override;
	void update_midi_dest_name();
	// Clears the stored values in every case.
	// Not on the audio thread: the first switch to poly allocates the per-note values.
	void set_poly_mode(bool poly_flag);
	bool is_poly_mode() const { return _poly_flag.load(std::memory_order_relaxed); }
	// Whether voices of different notes read different modulations.
	bool is_mod_per_note() const { return is_poly_mode() && _per_note_flag.load(std::memory_order_relaxed); }
	void set_notified_for_mod_change(NotifiedInterface* obs_ptr) { _mod_obs_ptr = obs_ptr; }
	int get_curve() const { return _curve.load(std::memory_order_relaxed); }
	float get_sensibility() const { return _sens.load(std::memory_order_relaxed); }

	// The current curve applied to x.
	float map_mod(float x) const;
	// Curves 0-12 give 0..1, 13-25 give -1..1 for x in 0..1; others give 0.
	static float map_curve(int curve, double x);

protected:
	float do_get_mod(int voice) const override;
	// After a change of what do_get_mod() gives that no value write
	// announces (start, sensitivity, mode).
	virtual void do_mod_setup_changed() {}

private:
	void clear_values();
	void notify_mod_obs();

	NotifiedInterface* _mod_obs_ptr = nullptr;
	ModDest _dest;
	std::atomic<int> _curve { 0 };
	std::atomic<float> _sens { 0.0f };
	// Mono mode reads one value; the per-note values exist only once a
	// parameter has been put in poly mode (most never are), and stay until the
	// destructor so a reader on another thread never meets a freed array.
	std::atomic<float> _mono_val { 0.0f };
	std::unique_ptr<std::atomic<float>[]> _poly_val_arr;
	std::atomic<bool> _per_note_flag { false };
	// Released after _poly_val_arr is set: whoever reads it true may read the array.
	std::atomic<bool> _poly_flag { false };
};

}  // namespace mppi
