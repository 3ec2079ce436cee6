#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>

namespace mppi
{

// The controller map of the MIDI manager: which control change, RPN or NRPN
// (a controller id, (controller << 16) + number) drives which parameter. A
// controller drives at most one parameter and a parameter listens to at most
// one controller.
//
// The MIDI thread looks controllers up and learns bindings while the main
// thread loads settings or removes bindings, so the map is two fixed tables
// of atomic entries: every controller id that can exist has its slot (in id
// order), and parameters below REV_SIZE remember their slot. Lookups never
// wait and nothing allocates. Changes take a writer token: the main thread
// waits for it, the MIDI thread only tries it and drops its change when a
// main-thread change is under way (a learning controller simply binds on its
// next event).
class MidiCtrlMap
{
public:
	static constexpr int NBR_CC = 128;
	static constexpr int NBR_XRPN = 16384;
	static constexpr int CTRL_NRPN = 99;
	static constexpr int CTRL_RPN = 101;
	// Every control change except the two whose ids the NRPN and RPN ranges
	// take, then both ranges.
	static constexpr int NBR_SLOTS = NBR_CC - 2 + 2 * NBR_XRPN;
	// Room for every parameter of a plug-in; others are found by a search.
	static constexpr int REV_SIZE = 4096;

	MidiCtrlMap();
	MidiCtrlMap(MidiCtrlMap const&) = delete;
	MidiCtrlMap& operator=(MidiCtrlMap const&) = delete;

	// -1 for an id that no controller has.
	static int conv_id_to_slot(long ctrl_id);
	static long conv_slot_to_id(int slot);
	static bool is_valid_id(long ctrl_id) { return conv_id_to_slot(ctrl_id) >= 0; }

	// The parameter of ctrl_id, or -1.
	int find_param(long ctrl_id) const;
	// The controller of param, or -1.
	long find_ctrl(int param) const;
	// Id-ordered copy.
	std::map<long, int> make_snapshot() const;

	// Main thread: false only for an invalid id, which changes nothing.
	bool associate(int param, long ctrl_id);
	void dissociate(int param);
	void clear();
	// MIDI thread: false, and no change, when the id is invalid or the
	// writer token is taken.
	bool try_associate(int param, long ctrl_id);

private:
	static constexpr int NONE = -1;
	// In the reverse table: slot + 1, so that every slot fits 16 bits.
	static constexpr uint16_t NO_SLOT = 0;

	void lock_write();
	bool try_lock_write();
	void unlock_write();
	// The writer token must be held.
	void associate_locked(int param, int slot);
	void dissociate_locked(int param);
	int find_slot(int param) const;

	std::array<std::atomic<int>, NBR_SLOTS> _slot_2_param;
	std::array<std::atomic<uint16_t>, REV_SIZE> _param_2_slot;
	std::atomic<bool> _write_flag { false };
};

}  // namespace mppi
