/*
 * Keeps bindings between controllers and parameters in two atomic tables, one indexed by slot and
 * one by parameter. Public calls turn an id into a slot with conv_id_to_slot; changes then run in
 * the _locked methods under the writer token. Readers take no token, so find_slot checks each
 * entry of the parameter table against the slot table, which decides.
 */
#include "mppi/midi/MidiCtrlMap.h"

#include <thread>

namespace mppi
{

namespace
{

// Slot ranges in id order: CC 0-98, NRPN, CC 100, RPN, CC 102-127.
constexpr int slot_nrpn = MidiCtrlMap::CTRL_NRPN;
// 99 + 16384 = 16483, so RPNs start at 16484 and CC 102 at 32868.
constexpr int slot_cc100 = slot_nrpn + MidiCtrlMap::NBR_XRPN;
constexpr int slot_rpn = slot_cc100 + 1;
constexpr int slot_cc102 = slot_rpn + MidiCtrlMap::NBR_XRPN;
static_assert(MidiCtrlMap::NBR_SLOTS < 0xFFFF, "the reverse table holds slot + 1 in 16 bits");

}  // namespace

MidiCtrlMap::MidiCtrlMap()
{
	// Free entries must be written explicitly: NONE is -1, and a zero would read as parameter 0.
	for (auto& p : _slot_2_param)
	{
		p.store(NONE, std::memory_order_relaxed);
	}
	for (auto& s : _param_2_slot)
	{
		s.store(NO_SLOT, std::memory_order_relaxed);
	}
}

int MidiCtrlMap::conv_id_to_slot(long ctrl_id)
{
	if (ctrl_id < 0)
	{
		return -1;
	}
	const long ctrl = ctrl_id >> 16;
	const long nbr = ctrl_id & 0xFFFF;
	if (ctrl == CTRL_NRPN || ctrl == CTRL_RPN)
	{
		if (nbr >= NBR_XRPN)
		{
			return -1;
		}
		// NRPN 5, id (99 << 16) + 5, gets slot 99 + 5 = 104.
		return int(((ctrl == CTRL_NRPN) ? slot_nrpn : slot_rpn) + nbr);
	}
	// A plain controller must have 0 in its low 16 bits, or several ids would share one slot.
	if (ctrl >= NBR_CC || nbr != 0)
	{
		return -1;
	}
	if (ctrl < CTRL_NRPN)
	{
		return int(ctrl);
	}
	// Here ctrl is 100 or 102 to 127, as 99 and 101 were handled above.
	return (ctrl == 100) ? slot_cc100 : int(slot_cc102 + ctrl - 102);
}

// Inverse of conv_id_to_slot; slot must be 0 to NBR_SLOTS - 1, as it is not checked.
long MidiCtrlMap::conv_slot_to_id(int slot)
{
	if (slot < slot_nrpn)
	{
		return long(slot) << 16;
	}
	if (slot < slot_cc100)
	{
		return (long(CTRL_NRPN) << 16) + (slot - slot_nrpn);
	}
	if (slot == slot_cc100)
	{
		return 100L << 16;
	}
	if (slot < slot_cc102)
	{
		return (long(CTRL_RPN) << 16) + (slot - slot_rpn);
	}
	return long(slot - slot_cc102 + 102) << 16;
}

int MidiCtrlMap::find_param(long ctrl_id) const
{
	const int slot = conv_id_to_slot(ctrl_id);
	return (slot < 0) ? NONE : _slot_2_param[size_t(slot)].load(std::memory_order_acquire);
}

long MidiCtrlMap::find_ctrl(int param) const
{
	const int slot = find_slot(param);
	return (slot < 0) ? -1 : conv_slot_to_id(slot);
}

// Takes no token and reads the entries one by one, so a change made meanwhile may show in part.
std::map<long, int> MidiCtrlMap::make_snapshot() const
{
	std::map<long, int> snapshot;
	for (int slot = 0; slot < NBR_SLOTS; ++slot)
	{
		const int param = _slot_2_param[size_t(slot)].load(std::memory_order_acquire);
		if (param != NONE)
		{
			snapshot.emplace(conv_slot_to_id(slot), param);
		}
	}
	return snapshot;
}

bool MidiCtrlMap::associate(int param, long ctrl_id)
{
	const int slot = conv_id_to_slot(ctrl_id);
	if (slot < 0)
	{
		return false;
	}
	lock_write();
	associate_locked(param, slot);
	unlock_write();
	return true;
}

void MidiCtrlMap::dissociate(int param)
{
	lock_write();
	dissociate_locked(param);
	unlock_write();
}

void MidiCtrlMap::clear()
{
	lock_write();
	// The slot table goes first: a reader that still finds an old entry in the other table sees
	// the mismatch in find_slot.
	for (auto& p : _slot_2_param)
	{
		p.store(NONE, std::memory_order_release);
	}
	for (auto& s : _param_2_slot)
	{
		s.store(NO_SLOT, std::memory_order_release);
	}
	unlock_write();
}

bool MidiCtrlMap::try_associate(int param, long ctrl_id)
{
	const int slot = conv_id_to_slot(ctrl_id);
	// The id is tested first, so that an invalid one never takes the token and returns with it
	// held.
	if (slot < 0 || ! try_lock_write())
	{
		return false;
	}
	associate_locked(param, slot);
	unlock_write();
	return true;
}

void MidiCtrlMap::lock_write()
{
	// Held only for a few stores by the other side.
	while (! try_lock_write())
	{
		std::this_thread::yield();
	}
}

bool MidiCtrlMap::try_lock_write()
{
	// exchange answers the old value: true means another writer holds the token. The acquire pairs
	// with the release in unlock_write.
	return ! _write_flag.exchange(true, std::memory_order_acquire);
}

void MidiCtrlMap::unlock_write()
{
	_write_flag.store(false, std::memory_order_release);
}

void MidiCtrlMap::associate_locked(int param, int slot)
{
	// Frees the parameter's old slot before former is read, so rebinding to the same slot finds it
	// empty.
	dissociate_locked(param);
	const int former = _slot_2_param[size_t(slot)].load(std::memory_order_relaxed);
	if (former >= 0 && former < REV_SIZE)
	{
		// The displaced parameter must lose its entry, which would otherwise name a slot it no
		// longer owns.
		_param_2_slot[size_t(former)].store(NO_SLOT, std::memory_order_release);
	}
	_slot_2_param[size_t(slot)].store(param, std::memory_order_release);
	if (param >= 0 && param < REV_SIZE)
	{
		_param_2_slot[size_t(param)].store(uint16_t(slot + 1), std::memory_order_release);
	}
}

void MidiCtrlMap::dissociate_locked(int param)
{
	const int slot = find_slot(param);
	if (slot >= 0)
	{
		_slot_2_param[size_t(slot)].store(NONE, std::memory_order_release);
	}
	if (param >= 0 && param < REV_SIZE)
	{
		_param_2_slot[size_t(param)].store(NO_SLOT, std::memory_order_release);
	}
}

int MidiCtrlMap::find_slot(int param) const
{
	// Without this test the search below would take the first free slot for a match.
	if (param == NONE)
	{
		return -1;
	}
	if (param >= 0 && param < REV_SIZE)
	{
		const int slot = int(_param_2_slot[size_t(param)].load(std::memory_order_acquire)) - 1;
		// A reader may meet a change half done; the slot must agree.
		if (slot < 0 || _slot_2_param[size_t(slot)].load(std::memory_order_acquire) == param)
		{
			return slot;
		}
	}
	// Parameters outside the reverse table, or with an entry that disagrees, cost a walk over up
	// to all 32894 slots.
	for (int slot = 0; slot < NBR_SLOTS; ++slot)
	{
		if (_slot_2_param[size_t(slot)].load(std::memory_order_acquire) == param)
		{
			return slot;
		}
	}
	return -1;
}

}  // namespace mppi
