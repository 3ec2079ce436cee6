/*
 * Carries sample requests from the audio thread to the loader and the answers back, and lets the
 * main thread load samples ahead of time. A load fills a request record, pushes a message and
 * counts it as posted; a later loader pass counts it as taken, which frees the record. Replies
 * wait in the port's ring until an event check hands them to the store. Preloads run the same
 * loader on the calling thread and hand over the finished sample through an atomic state word that
 * one side wins by exchange. The remaining methods keep the folders in which misplaced samples are
 * searched.
 */
#include "synth/engine/JXVarnixBkg.h"

#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SplBkgProcInterface.h"

#include "dsp/SplLoadMono.h"
#include "mppi/host/PluginInternal.h"
#include "sys/FileOp.h"
#include "sys/PersistentKeyList.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>

void JXVarnixBkg::set_spl_loader(dsp::SplLoadMono& loader)
{
	_loader_ptr = &loader;
	_reply_fifo_ptr = &loader.use_port(LOADER_PORT).use_svr_to_cli();
	// Reads the user's folder only if the store is connected already; otherwise connecting the
	// store triggers it later.
	check_user_defined_sample_dir();
}

// Posted and taken go back to zero together, so no record counts as waiting. Releases and taken
// preloads still listed are dropped without a message to the loader. The check count, the preload
// tag and order, and the preference path carry on.
void JXVarnixBkg::restore()
{
	_store_ptr = nullptr;
	_keys.clear();
	for (dsp::SplLoadObjInfo& req : _req_arr)
	{
		req = dsp::SplLoadObjInfo();
	}
	_nbr_posted.store(0, std::memory_order_relaxed);
	_nbr_release = 0;
	_nbr_taken.store(0, std::memory_order_relaxed);
	for (Preload& pre : _preload_arr)
	{
		pre._state.store(PreloadState_FREE, std::memory_order_relaxed);
	}
	_nbr_taken_preloads = 0;
	_preset_path_list.clear();
	_search_path_list.clear();
	_loader_ptr = nullptr;
	_reply_fifo_ptr = nullptr;
	BkgContainer::restore();
}

int JXVarnixBkg::get_next_request_index() const
{
	return int(_nbr_posted.load(std::memory_order_relaxed) % NBR_REQUESTS);
}

void JXVarnixBkg::do_process()
{
	BkgContainer::do_process();
	if (_loader_ptr == nullptr)
	{
		return;
	}
	// Releases pushed here are already in the ring when the pass below reads it, so an ended
	// preload need not wait for another timer call.
	end_used_preloads();
	run_loader_pass();
}

bool JXVarnixBkg::do_is_idle() const
{
	if (! BkgContainer::do_is_idle())
	{
		return false;
	}
	if (_loader_ptr == nullptr)
	{
		return true;
	}
	// Unequal counts mean a use was posted that no finished pass has covered, whatever the loader
	// itself says about being idle.
	if (_nbr_posted.load(std::memory_order_acquire) != _nbr_taken.load(std::memory_order_acquire))
	{
		return false;
	}
	// A preload waiting for the audio side is no work until blocks pass.
	const uint64_t checks = _check_cnt.load(std::memory_order_acquire);
	for (Preload const& pre : _preload_arr)
	{
		const uint64_t st = pre._state.load(std::memory_order_acquire) & PreloadState_MASK;
		if (st == PreloadState_TAKEN || (st == PreloadState_READY && pre.is_passed_by(checks)))
		{
			return false;
		}
	}
	return _loader_ptr->is_idle();
}

void JXVarnixBkg::run_loader_pass()
{
	// Every use posted before this point is read by this pass.
	const int64_t posted = _nbr_posted.load(std::memory_order_acquire);
	_loader_ptr->process();
	// Stores the count from before the pass, not the current one: with 5 posted at the start and a
	// sixth added meanwhile, taken becomes 5 and the sixth record stays reserved.
	_nbr_taken.store(posted, std::memory_order_release);
}

// A key counts as held while its preload is READY or TAKEN. The key left in a FREE entry is from
// an earlier use and is ignored.
JXVarnixBkg::Preload* JXVarnixBkg::find_preload(long key)
{
	for (Preload& pre : _preload_arr)
	{
		const uint64_t st = pre._state.load(std::memory_order_acquire);
		if ((st & PreloadState_MASK) != PreloadState_FREE && pre._key.load(std::memory_order_relaxed) == key)
		{
			return &pre;
		}
	}
	return nullptr;
}

// A free preload, else the one made ready longest ago: a host that walks
// through more programs than there are preloads before its first block
// still finds the samples of the program it stops at.
JXVarnixBkg::Preload* JXVarnixBkg::make_room_for_preload()
{
	Preload* oldest_ptr = nullptr;
	for (Preload& pre : _preload_arr)
	{
		const uint64_t st = pre._state.load(std::memory_order_acquire) & PreloadState_MASK;
		if (st == PreloadState_FREE)
		{
			return &pre;
		}
		// The order number grows with each preload or repeated request, so the smallest marks the
		// oldest: with orders 3 to 10 in the table, 3 gives way.
		if (oldest_ptr == nullptr || pre._order < oldest_ptr->_order)
		{
			oldest_ptr = &pre;
		}
	}
	return (oldest_ptr != nullptr && end_preload(*oldest_ptr)) ? oldest_ptr : nullptr;
}

// Pushes a use on the second port and runs loader passes itself until an answer with this key and
// tag settles it, so the caller is blocked for the whole load. With a handle the entry is
// published as READY; without one the result is false and the entry stays FREE.
bool JXVarnixBkg::preload(long key, char const* path, int chn)
{
	if (_loader_ptr == nullptr || path == nullptr)
	{
		return false;
	}
	// Done first, so that entries already taken or passed by are freed before one that still waits
	// has to give way.
	end_used_preloads();
	Preload* const held_ptr = find_preload(key);
	if (held_ptr != nullptr)
	{
		// Asked for again: the newest, the last to give way.
		held_ptr->_order = ++_preload_order;
		return true;
	}
	Preload* const pre_ptr = make_room_for_preload();
	if (pre_ptr == nullptr || pre_ptr->_req.set_info(key, path, chn) != 0)
	{
		return false;
	}
	basic::BkgLoadBidiPort& port = _loader_ptr->use_port(PRELOAD_PORT);
	// Answers to an earlier preload of the key may still wait in the ring.
	const uint64_t tag = ++_preload_tag;
	if (! port.use_cli_to_svr().push(basic::BkgLoadMsg::make_cli_use(pre_ptr->_req, tag)))
	{
		return false;
	}
	void* handle = nullptr;
	bool done_flag = false;
	// The pass limit keeps a loader that gives no final answer from holding the calling thread
	// forever.
	for (long pass = 0; pass < MAX_PRELOAD_PASSES && ! done_flag; ++pass)
	{
		run_loader_pass();
		basic::BkgLoadMsg msg;
		while (port.use_svr_to_cli().pop(msg))
		{
			if (   msg._type == basic::BkgLoadMsg::Type_SVR_USE_ACK && msg._content._svr_use_ack._key == key
			    && msg._content._svr_use_ack._tag == tag)
			{
				const SplStatus status = convert_state(msg._content._svr_use_ack._state);
				handle = msg._content._svr_use_ack._handle;
				// LOADING and MISSING are not final: the passes go on until a ready or failed
				// message follows. Another state ends the wait with the handle from this
				// acknowledgement.
				done_flag = (status != SplStatus_LOADING && status != SplStatus_MISSING);
			}
			else if (   msg._type == basic::BkgLoadMsg::Type_SVR_READY && msg._content._svr_ready._key == key
			         && msg._content._svr_ready._tag == tag)
			{
				handle = msg._content._svr_ready._handle;
				done_flag = true;
			}
			else if (   msg._type == basic::BkgLoadMsg::Type_SVR_STATE_OBJ && msg._content._svr_state_obj._key == key
			         && msg._content._svr_state_obj._tag == tag)
			{
				// AVAILABLE does not end the wait here, because the ready message that carries the
				// handle is still to come.
				done_flag = (convert_state(msg._content._svr_state_obj._state) == SplStatus_FAILED);
			}
		}
	}
	if (handle == nullptr)
	{
		// The use pushed above has to be given back even though no sample came of it.
		port.use_cli_to_svr().push(basic::BkgLoadMsg::make_cli_release(key));
		return false;
	}
	pre_ptr->_key.store(key, std::memory_order_relaxed);
	pre_ptr->_handle.store(handle, std::memory_order_relaxed);
	// Taken after loading, so the time spent reading the file does not count as blocks passed by.
	pre_ptr->_check_cnt = _check_cnt.load(std::memory_order_acquire);
	pre_ptr->_order = ++_preload_order;
	// Adding 4 raises the generation by one and leaves the two state bits clear. From state 0, the
	// first preload is 4 | 1 = 5 when READY, 6 when TAKEN and 4 when FREE again; the next one is
	// READY as 9.
	const uint64_t gen = (pre_ptr->_state.load(std::memory_order_relaxed) & ~uint64_t(PreloadState_MASK)) + 4;
	// The release store makes the key and handle written above visible to an audio thread that
	// reads READY with acquire.
	pre_ptr->_state.store(gen | PreloadState_READY, std::memory_order_release);
	return true;
}

// A preload the audio side passed by for two blocks is not asked for: the
// audio side had the sample already, or another program replaced it.
void JXVarnixBkg::end_used_preloads()
{
	if (_loader_ptr == nullptr)
	{
		return;
	}
	// A preload made ready at check 10 counts as passed by from check 14 on.
	const uint64_t checks = _check_cnt.load(std::memory_order_acquire);
	for (Preload& pre : _preload_arr)
	{
		const uint64_t st = pre._state.load(std::memory_order_acquire) & PreloadState_MASK;
		if (st == PreloadState_TAKEN || (st == PreloadState_READY && pre.is_passed_by(checks)))
		{
			end_preload(pre);
		}
	}
}

// Gives back the preload's own use of the sample. The audio thread no longer changes a TAKEN
// entry, so that one is ended directly; a READY one must first be won by exchange.
bool JXVarnixBkg::end_preload(Preload& pre)
{
	uint64_t st = pre._state.load(std::memory_order_acquire);
	const uint64_t gen = st & ~uint64_t(PreloadState_MASK);
	bool end_flag = ((st & PreloadState_MASK) == PreloadState_TAKEN);
	if ((st & PreloadState_MASK) == PreloadState_READY)
	{
		// The audio thread takes a preload with the same exchange: one wins.
		end_flag = pre._state.compare_exchange_strong(st, gen | PreloadState_FREE, std::memory_order_acq_rel);
		// A failed exchange puts the current state in st. If the audio thread took the entry in
		// between, its use still has to be ended here.
		if (! end_flag && (st & PreloadState_MASK) == PreloadState_TAKEN)
		{
			end_flag = true;
		}
	}
	if (! end_flag)
	{
		return false;
	}
	// The audio side's own use reached the loader before this release:
	// the loader reads every port before it destroys anything.
	_loader_ptr->use_port(PRELOAD_PORT).use_cli_to_svr().push(basic::BkgLoadMsg::make_cli_release(pre._key.load(std::memory_order_relaxed)));
	// For a READY entry the exchange has written this value already; for a TAKEN one this store is
	// what frees it. The generation is kept, and the next preload raises it.
	pre._state.store(gen | PreloadState_FREE, std::memory_order_release);
	return true;
}

// Claims a READY preload of the key just requested, so that the next event check can report the
// sample without waiting for a loader pass. preload() holds a key only once, so the search stops
// at the first match.
void JXVarnixBkg::take_preload(long key, uint64_t tag)
{
	for (Preload& pre : _preload_arr)
	{
		uint64_t st = pre._state.load(std::memory_order_acquire);
		if ((st & PreloadState_MASK) != PreloadState_READY || pre._key.load(std::memory_order_relaxed) != key)
		{
			continue;
		}
		// Copied before the exchange, since afterwards the main thread may end the entry and fill
		// it anew. If the exchange fails, the copy is dropped.
		const Taken t { key, pre._handle.load(std::memory_order_relaxed), tag };
		const uint64_t taken = (st & ~uint64_t(PreloadState_MASK)) | PreloadState_TAKEN;
		// With the list full, the preload stays READY and later ends as passed by; the load
		// request already posted still gets the loader's own reply.
		if (   _nbr_taken_preloads < NBR_PRELOADS
		    && pre._state.compare_exchange_strong(st, taken, std::memory_order_acq_rel))
		{
			_taken_arr[_nbr_taken_preloads] = t;
			++_nbr_taken_preloads;
		}
		return;
	}
}

void JXVarnixBkg::report_taken_preloads()
{
	for (int i = 0; i < _nbr_taken_preloads; ++i)
	{
		report(_taken_arr[i]._key, SplStatus_AVAILABLE, _taken_arr[i]._handle, _taken_arr[i]._tag);
	}
	// The list is emptied even if no store is connected, in which case report() has dropped the
	// entries.
	_nbr_taken_preloads = 0;
}

void JXVarnixBkg::do_set_dsp(mppi::DspInterface& dsp)
{
	BkgContainer::do_set_dsp(dsp);
	// The reference cast throws std::bad_cast if the DSP is not a PluginInternal.
	mppi::PluginInternal& pi = dynamic_cast<mppi::PluginInternal&>(dsp);
	_pref_path = pi.get_pref_path();
	check_user_defined_sample_dir();
}

// Hands out a record without counting it: do_load raises the posted count only after its push
// succeeds, so the record of a failed request is handed out again. With 70 posted and 6 taken, 64
// are waiting and the result is null; with 7 taken, record 70 % 64 = 6 is free.
dsp::SplLoadObjInfo* JXVarnixBkg::allocate_new_use_info()
{
	const int64_t posted = _nbr_posted.load(std::memory_order_relaxed);
	if (posted - _nbr_taken.load(std::memory_order_acquire) >= NBR_REQUESTS)
	{
		return nullptr;
	}
	return &_req_arr[posted % NBR_REQUESTS];
}

// Returns null when there is no loader, an older release still waits, the records or the ring are
// full, or set_info refuses the request. In each of these cases nothing is posted and no preload
// is taken.
dsp::SplLoadObjInfo const* JXVarnixBkg::do_load(long key, char const* path, int chn, uint64_t tag)
{
	if (_loader_ptr == nullptr || ! flush_releases())
	{
		return nullptr;
	}
	dsp::SplLoadObjInfo* req_ptr = allocate_new_use_info();
	if (req_ptr == nullptr || req_ptr->set_info(key, path, chn) != 0)
	{
		return nullptr;
	}
	const basic::BkgLoadMsg msg = basic::BkgLoadMsg::make_cli_use(*req_ptr, tag);
	if (! _loader_ptr->use_port(LOADER_PORT).use_cli_to_svr().push(msg))
	{
		return nullptr;
	}
	// The record is the loader's until a pass has read the message.
	_nbr_posted.fetch_add(1, std::memory_order_release);
	// Posted first: the preload's use ends only after the loader has read it.
	take_preload(key, tag);
	return req_ptr;
}

// A release that finds no room waits for the next block. Should even the
// waiting list be full, the sample only stays loaded until the loader goes.
void JXVarnixBkg::do_dispose(long key)
{
	if (_loader_ptr == nullptr)
	{
		return;
	}
	if (flush_releases() && _loader_ptr->use_port(LOADER_PORT).use_cli_to_svr().push(basic::BkgLoadMsg::make_cli_release(key)))
	{
		return;
	}
	if (_nbr_release < NBR_REQUESTS)
	{
		_release_arr[_nbr_release] = key;
		++_nbr_release;
	}
}

// Sends the waiting releases in the order they came and stops at the first one the ring refuses.
bool JXVarnixBkg::flush_releases()
{
	if (_nbr_release == 0)
	{
		return true;
	}
	int nbr_sent = 0;
	basic::BkgLoadBidiPort::Fifo& fifo = _loader_ptr->use_port(LOADER_PORT).use_cli_to_svr();
	while (nbr_sent < _nbr_release && fifo.push(basic::BkgLoadMsg::make_cli_release(_release_arr[nbr_sent])))
	{
		++nbr_sent;
	}
	if (nbr_sent > 0)
	{
		// Moves the unsent rest to the front in its order: of 5 waiting with 2 sent, entries 2 to
		// 4 become 0 to 2. The ranges may overlap, as the destination starts before the source.
		std::copy(_release_arr + nbr_sent, _release_arr + _nbr_release, _release_arr);
		_nbr_release -= nbr_sent;
	}
	return _nbr_release == 0;
}

void JXVarnixBkg::do_check_events()
{
	if (_reply_fifo_ptr == nullptr)
	{
		return;
	}
	// Only the audio thread counts: no locked add.
	_check_cnt.store(_check_cnt.load(std::memory_order_relaxed) + 1, std::memory_order_release);
	// A steady block leaves here, before any register is saved for the work.
	if (_nbr_taken_preloads == 0 && _nbr_release == 0 && _reply_fifo_ptr->is_empty())
	{
		return;
	}
	serve_events();
}

void JXVarnixBkg::serve_events()
{
	// The loader's replies to these same loads still arrive through the ring and carry the same
	// tags.
	report_taken_preloads();
	// Without this, a release left over would wait for the next load or dispose call.
	flush_releases();
	basic::BkgLoadBidiPort::Fifo& fifo = *_reply_fifo_ptr;
	basic::BkgLoadMsg msg;
	while (fifo.pop(msg))
	{
		switch (msg._type)
		{
		case basic::BkgLoadMsg::Type_SVR_USE_ACK:
			process_msg_ack_use(msg._content._svr_use_ack);
			break;
		case basic::BkgLoadMsg::Type_SVR_STATE_OBJ:
			process_msg_ack_state_obj(msg._content._svr_state_obj);
			break;
		case basic::BkgLoadMsg::Type_SVR_READY:
			process_msg_svr_ready(msg._content._svr_ready);
			break;
		default:
			break;
		}
	}
}

SplStatus JXVarnixBkg::convert_state(basic::BkgLoadObjInterface::State state)
{
	switch (state)
	{
	case basic::BkgLoadObjInterface::State_MISSING:   return SplStatus_MISSING;
	case basic::BkgLoadObjInterface::State_LOADING:   return SplStatus_LOADING;
	case basic::BkgLoadObjInterface::State_AVAILABLE: return SplStatus_AVAILABLE;
	case basic::BkgLoadObjInterface::State_FAILED:    return SplStatus_FAILED;
	default:                                          return SplStatus_INVALID;
	}
}

// Passes the handle on as an object only for AVAILABLE; with another status the store gets null,
// whatever the message carried.
void JXVarnixBkg::report(long key, SplStatus status, void* handle, uint64_t tag)
{
	if (_store_ptr == nullptr)
	{
		return;
	}
	SampleLoadObj* obj_ptr = nullptr;
	if (status == SplStatus_AVAILABLE)
	{
		// Handles are the objects themselves (SampleLoadObj::do_get_handle).
		obj_ptr = static_cast<SampleLoadObj*>(handle);
	}
	_store_ptr->report_sample_status(key, status, obj_ptr, tag);
}

void JXVarnixBkg::process_msg_ack_use(basic::BkgLoadMsgSvrUseAck const& msg)
{
	report(msg._key, convert_state(msg._state), msg._handle, msg._tag);
}

void JXVarnixBkg::process_msg_ack_state_obj(basic::BkgLoadMsgSvrStateObj const& msg)
{
	const SplStatus status = convert_state(msg._state);
	// The ready message brings the object.
	if (status != SplStatus_AVAILABLE)
	{
		report(msg._key, status, nullptr, msg._tag);
	}
}

void JXVarnixBkg::process_msg_svr_ready(basic::BkgLoadMsgSvrReady const& msg)
{
	report(msg._key, SplStatus_AVAILABLE, msg._handle, msg._tag);
}

void JXVarnixBkg::do_connect_bkg_to_proc_interface(SplBkgProcInterface& proc)
{
	_store_ptr = &proc;
	check_user_defined_sample_dir();
}

void JXVarnixBkg::do_add_search_path(char const* path)
{
	_search_path_list.emplace_back(path);
}

// Growing the list leaves empty strings at indices not set yet: setting index 1 first creates an
// empty entry 0, which the sample search skips.
void JXVarnixBkg::do_set_preset_path(int index, char const* path)
{
	if (index < 0)
	{
		return;
	}
	if (long(_preset_path_list.size()) < long(index) + 1)
	{
		_preset_path_list.resize(size_t(index) + 1);
	}
	*std::next(_preset_path_list.begin(), index) = path;
}

long JXVarnixBkg::do_make_key(char const* path, int chn)
{
	return _keys.make_key(path, chn);
}

void JXVarnixBkg::do_update_path(long key, char const* path, int chn)
{
	_keys.update_path(key, path, chn);
}

std::string JXVarnixBkg::do_get_lookup_sample_dir(Constants::PresetDirLookup kind) const
{
	if (kind < 0 || long(kind) >= long(_preset_path_list.size()))
	{
		return std::string();
	}
	return sys::FileOp::conv_path_port_to_sys(*std::next(_preset_path_list.begin(), kind));
}

// Writes candidate number attempt into path, preset folders first. With two non-empty preset
// folders and one search folder, attempts 0 and 1 use the first list, 2 uses the second, and 3
// returns false with path unchanged. The attempt number is not advanced here.
bool JXVarnixBkg::do_tweak_path(std::string& path, int& attempt)
{
	// Taken before path is overwritten, so that the candidate keeps the wanted file name.
	const std::string fname = sys::FileOp::extract_filename_port(path);
	int counter = 0;
	if (tweak_path_on_list(path, _preset_path_list, fname.c_str(), attempt, counter))
	{
		return true;
	}
	// The counter now holds the number of non-empty preset folders. The test fails only for a
	// negative attempt.
	if (attempt >= counter)
	{
		return tweak_path_on_list(path, _search_path_list, fname.c_str(), attempt, counter);
	}
	return false;
}

// The non-empty entries of all lists are numbered on from one list to the next.
bool JXVarnixBkg::tweak_path_on_list(std::string& path, std::list<std::string> const& list, char const* fname, int& attempt, int& counter)
{
	for (std::string const& entry : list)
	{
		if (entry.empty())
		{
			continue;
		}
		const int nbr = counter;
		++counter;
		if (nbr == attempt)
		{
			path = entry;
			// Without a file name the candidate is the folder alone, with no delimiter added.
			if (fname[0] != '\0')
			{
				path += sys::FileOp::FILE_PORT_ESC;
				path += sys::FileOp::FILE_PORT_DELIM;
				path += fname;
			}
			return true;
		}
	}
	return false;
}

// Called wherever one of the needed parts is supplied; the folder is read once store and loader
// are both there, whichever came last.
void JXVarnixBkg::check_user_defined_sample_dir()
{
	if (_store_ptr != nullptr && _loader_ptr != nullptr)
	{
		read_user_defined_sample_dir();
	}
}

void JXVarnixBkg::read_user_defined_sample_dir()
{
	std::string value;
	int ret = -1;
	// An unreadable key leaves the folder as it was.
	try
	{
		sys::PersistentKeyList keys(_pref_path, false);
		ret = keys.get_key(SAMPLE_PATH_KEY, value);
	}
	catch (std::exception const&)
	{
		ret = -1;
	}
	if (ret == 0)
	{
		set_user_defined_sample_dir(value.c_str());
	}
}

void JXVarnixBkg::do_set_user_defined_sample_dir(char const* path)
{
	// The lookup list holds the port form of the path, while the preference file gets the system
	// form as given.
	set_preset_path(Constants::PresetDirLookup_USER, sys::FileOp::conv_path_sys_to_port(path).c_str());
	store_user_defined_sample_dir(path);
}

void JXVarnixBkg::store_user_defined_sample_dir(char const* path)
{
	try
	{
		sys::PersistentKeyList keys(_pref_path, false);
		keys.set_key(SAMPLE_PATH_KEY, path);
	}
	catch (std::exception const&)
	{
		// Kept for this run only.
	}
}
