#include "synth/engine/SplDsp.h"

#include "synth/engine/SampleBanker.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SplProcBkgInterface.h"
#include "synth/engine/SplVoiceDestInterface.h"

#include "mppi/modulation/take_flag.h"

#include <cstring>

SplDsp::SplDsp(SplVoiceDestInterface& voices, SampleBanker& banker, SplProcGuiInterface* report_ptr)
:	_voices(voices)
,	_banker(banker)
,	_report((report_ptr != nullptr) ? *report_ptr : _outbox)
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		_set_sample_buf_arr[osc].mark_as_read();
		_served_buf_arr[osc].mark_as_read();
	}
}

void SplDsp::check_events()
{
	if (_bkg_ptr != nullptr)
	{
		_bkg_ptr->check_events();
	}
	// Taken before the queues are read: a request queued meanwhile raises it
	// again and is served at the next block.
	if (mppi::take_flag(_request_flag))
	{
		serve_requests();
	}
	publish_served_samples();
}

void SplDsp::serve_requests()
{
	long key = 0;
	while (_rescan_fifo.pop(key))
	{
		dsp_rescan_sample(key);
	}
	if (mppi::take_flag(_rescan_all_flag))
	{
		dsp_rescan_all_bad_samples();
	}

	// Samples loaded before the program reached this thread are handed over
	// now, before the block plays.
	if (serve_set_sample_requests() && _bkg_ptr != nullptr)
	{
		_bkg_ptr->check_events();
	}
}

// A request being written right now is served at the next block, as its
// writer raises the request flag once it is done. True when any was served.
bool SplDsp::serve_set_sample_requests()
{
	bool set_flag = false;
	for (basic::LockFreeBuffer<LoadRequest>& buf : _set_sample_buf_arr)
	{
		if (! buf.read(_req_tmp))
		{
			continue;
		}
		set_flag = true;
		if (_req_tmp._path[0] != '\0')
		{
			_banker.set_sample(_req_tmp._osc, _req_tmp._key, _req_tmp._path);
		}
		else
		{
			_banker.release_osc(_req_tmp._osc);
		}
		_served_dirty_flag = true;
	}
	return set_flag;
}

// Only after a change: a record is a path's length to copy.
void SplDsp::publish_served_samples()
{
	if (! _served_dirty_flag)
	{
		return;
	}
	_served_dirty_flag = false;
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		OscRecord const& rec = _osc_arr[osc];
		_served_pub._active_flag = rec._assigned_flag;
		_served_pub._key = rec._key;
		char const* const name_0 = find_osc_sample_name(osc);
		const size_t len = (name_0 != nullptr) ? ::strnlen(name_0, sizeof(_served_pub._path) - 1) : 0;
		if (len > 0)
		{
			std::memcpy(_served_pub._path, name_0, len);
		}
		_served_pub._path[len] = '\0';
		_served_buf_arr[osc].write(_served_pub);
	}
}

SplDsp::ServedSample const& SplDsp::get_served_sample(int osc)
{
	_served_buf_arr[osc].read(_served_arr[osc]);
	return _served_arr[osc];
}

void SplDsp::restore()
{
	_bkg_ptr = nullptr;
	clear_sample_array();
	clear_osc_array();
}

void SplDsp::clear_sample_array()
{
	for (Slot& slot : _slot_arr)
	{
		slot._in_use_flag = false;
	}
	_served_dirty_flag = true;
}

void SplDsp::clear_osc_array()
{
	for (OscRecord& rec : _osc_arr)
	{
		rec = OscRecord();
	}
	_served_dirty_flag = true;
}

int SplDsp::find_slot(long key) const
{
	for (int i = 0; i < NBR_SLOTS; ++i)
	{
		if (_slot_arr[i]._in_use_flag && _slot_arr[i]._req.get_key() == key)
		{
			return i;
		}
	}
	return -1;
}

dsp::SplLoadObjInfo const* SplDsp::post_load(long key, char const* path, int chn, uint64_t& tag)
{
	if (_bkg_ptr == nullptr)
	{
		return nullptr;
	}
	++_last_tag;
	tag = _last_tag;
	return _bkg_ptr->load(key, path, chn, tag);
}

dsp::SplLoadObjInfo const* SplDsp::sb_load_sample(long key, int chn, char const* path)
{
	uint64_t tag = 0;
	if (find_slot(key) >= 0)
	{
		dsp::SplLoadObjInfo const* req_ptr = post_load(key, path, chn, tag);
		if (req_ptr != nullptr)
		{
			_slot_arr[find_slot(key)]._tag = tag;
		}
		return req_ptr;
	}

	dsp::SplLoadObjInfo own;
	own.set_info(key, path, chn);
	// No free slot: the sample is refused before anything is posted, so the
	// loader keeps nothing that no slot would ever release.
	if (! allocate_if_missing(own, SplStatus_FAILED))
	{
		report_sample_status_to_osc(key, SplStatus_FAILED, nullptr);
		report_global_sample_status_to_gui();
		return nullptr;
	}

	dsp::SplLoadObjInfo const* req_ptr = post_load(key, path, chn, tag);
	if (req_ptr == nullptr)
	{
		// Not posted: FAILED, so that a rescan asks again.
		report_sample_status_to_osc(key, SplStatus_FAILED, nullptr);
		report_global_sample_status_to_gui();
		return nullptr;
	}
	Slot& slot = _slot_arr[find_slot(key)];
	slot._status = SplStatus_LOADING;
	slot._tag = tag;
	return req_ptr;
}

bool SplDsp::allocate_if_missing(dsp::SplLoadObjInfo const& request, SplStatus status)
{
	if (find_slot(request.get_key()) >= 0)
	{
		return true;
	}
	for (Slot& slot : _slot_arr)
	{
		if (! slot._in_use_flag)
		{
			slot._in_use_flag = true;
			slot._req = request;
			slot._status = status;
			slot._obj_ptr = nullptr;
			slot._tag = 0;
			_served_dirty_flag = true;
			return true;
		}
	}
	return false;
}

void SplDsp::sb_set_osc(int osc, long key)
{
	_served_dirty_flag = true;
	OscRecord& rec = _osc_arr[osc];
	rec._assigned_flag = true;
	rec._key = key;
	rec._status = SplStatus_INVALID;
	const int index = find_slot(key);
	if (index >= 0 && _slot_arr[index]._obj_ptr != nullptr)
	{
		_voices.set_sample_data(osc, *_slot_arr[index]._obj_ptr);
		rec._status = SplStatus_AVAILABLE;
		_report.report_osc_sample_status(osc, key, SplStatus_AVAILABLE);
	}
}

void SplDsp::sb_release_osc(int osc)
{
	_voices.remove_sample_data(osc);
	_osc_arr[osc]._assigned_flag = false;
	_served_dirty_flag = true;
}

void SplDsp::sb_release_sample(long key)
{
	// A voice fading out on the sample would read it after its release.
	_voices.end_sample_fades();
	if (_bkg_ptr != nullptr)
	{
		_bkg_ptr->dispose(key);
	}
	const int index = find_slot(key);
	if (index >= 0)
	{
		_slot_arr[index]._in_use_flag = false;
	}
	_served_dirty_flag = true;
}

char const* SplDsp::sb_get_osc_sample_name(int osc) const
{
	return find_osc_sample_name(osc);
}

char const* SplDsp::find_osc_sample_name(int osc) const
{
	OscRecord const& rec = _osc_arr[osc];
	if (! rec._assigned_flag)
	{
		return nullptr;
	}
	const int index = find_slot(rec._key);
	if (index < 0)
	{
		return nullptr;
	}
	Slot const& slot = _slot_arr[index];
	return (slot._obj_ptr != nullptr) ? slot._obj_ptr->get_pathname() : slot._req.get_pathname();
}

void SplDsp::do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj, uint64_t tag)
{
	// A stale answer would hide a refused sample from the rescans, or hand
	// over an object its loader may since have destroyed.
	const int index = find_slot(key);
	if (index >= 0 && _slot_arr[index]._tag != tag)
	{
		return;
	}
	// The loader's answer to a request that a preload already served.
	if (   index >= 0 && status == SplStatus_AVAILABLE && obj != nullptr
	    && _slot_arr[index]._status == SplStatus_AVAILABLE && _slot_arr[index]._obj_ptr == obj)
	{
		return;
	}
	store_sample_status(key, status, obj);
	report_sample_status_to_osc(key, status, obj);
	report_global_sample_status_to_gui();
}

void SplDsp::store_sample_status(long key, SplStatus status, SampleLoadObj* obj)
{
	const int index = find_slot(key);
	if (index < 0)
	{
		return;
	}
	Slot& slot = _slot_arr[index];
	slot._status = status;
	_served_dirty_flag = true;
	// The object comes only with AVAILABLE; a null one is not a loaded sample.
	if (status == SplStatus_AVAILABLE && obj != nullptr)
	{
		slot._obj_ptr = obj;
	}
	else if (status == SplStatus_AVAILABLE)
	{
		slot._status = SplStatus_INVALID;
	}
}

void SplDsp::report_sample_status_to_osc(long key, SplStatus status, SampleLoadObj* obj)
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		OscRecord& rec = _osc_arr[osc];
		if (! rec._assigned_flag || rec._key != key)
		{
			continue;
		}
		if (status == SplStatus_AVAILABLE && obj != nullptr)
		{
			_voices.set_sample_data(osc, *obj);
		}
		rec._status = status;
		_report.report_osc_sample_status(osc, key, status);
	}
}

void SplDsp::report_global_sample_status_to_gui() const
{
	bool failed_flag = false;
	for (Slot const& slot : _slot_arr)
	{
		failed_flag |= (slot._in_use_flag && slot._status == SplStatus_FAILED);
	}
	// A sample refused for want of a slot has none: its oscillator tells.
	for (OscRecord const& rec : _osc_arr)
	{
		failed_flag |= (rec._assigned_flag && rec._status == SplStatus_FAILED && find_slot(rec._key) < 0);
	}
	_report.report_global_sample_status(
		failed_flag ? SplProcGuiInterface::GlobStatus_SOME_FAILED : SplProcGuiInterface::GlobStatus_OK);
}

void SplDsp::dsp_rescan_sample(long key)
{
	// The slot keeps its status until the loader reports.
	const int index = find_slot(key);
	if (index >= 0)
	{
		post_slot_load(_slot_arr[index]);
	}
}

void SplDsp::dsp_rescan_all_bad_samples()
{
	for (Slot& slot : _slot_arr)
	{
		if (slot._in_use_flag && slot._status == SplStatus_FAILED)
		{
			post_slot_load(slot);
		}
	}
}

// Not posted, the slot still waits for the answer to its request before.
void SplDsp::post_slot_load(Slot& slot)
{
	uint64_t tag = 0;
	if (post_load(slot._req.get_key(), slot._req.get_pathname(), slot._req.get_chn_info(), tag) != nullptr)
	{
		slot._tag = tag;
	}
}

void SplDsp::do_rescan_sample(long key)
{
	if (! _rescan_fifo.push(key))
	{
		_rescan_all_flag.store(true, std::memory_order_release);
	}
	_request_flag.store(true, std::memory_order_release);
}

void SplDsp::do_rescan_all_bad_samples()
{
	_rescan_all_flag.store(true, std::memory_order_release);
	_request_flag.store(true, std::memory_order_release);
}

void SplDsp::do_set_sample(int osc, long key, char const* path)
{
	if (osc < 0 || osc >= NBR_OSC)
	{
		return;
	}
	LoadRequest req;
	req._osc = osc;
	req._key = key;
	if (path != nullptr)
	{
		// A cut path names another file: refused, not cut.
		if (::strnlen(path, sizeof(req._path)) >= sizeof(req._path))
		{
			return;
		}
		std::memcpy(req._path, path, ::strlen(path) + 1);
	}
	_set_sample_buf_arr[osc].write(req);
	_request_flag.store(true, std::memory_order_release);
	_asked_arr[osc] = req;
	_asked_flag_arr[osc] = true;
}

