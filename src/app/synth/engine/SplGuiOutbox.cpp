#include "synth/engine/SplGuiOutbox.h"

#include "basic/str_fnc.h"

#include <cstring>

SplGuiOutbox::SplGuiOutbox()
{
	// A new buffer holds an unread default record: nothing to tell yet.
	for (basic::LockFreeBuffer<OscSplInfo>& post : _post_arr)
	{
		post.mark_as_read();
	}
}

void SplGuiOutbox::take_osc(int osc, OscSplInfo& rec)
{
	_post_arr[osc].read(rec);
	if (_post_arr[osc].has_unread())
	{
		_notif_flag.set();
	}
}

void SplGuiOutbox::do_report_global_sample_status(GlobStatus status)
{
	if (! is_taking())
	{
		return;
	}
	_glob_status.store(status, std::memory_order_release);
	_notif_flag.set();
}

void SplGuiOutbox::do_report_osc_sample_status(int osc, long key, SplStatus status)
{
	if (! is_taking() || osc < 0 || osc >= NBR_OSC)
	{
		return;
	}
	OscSplInfo& rec = _report_arr[osc];
	rec._key = key;
	const bool changed_flag = (status != rec._status);
	if (changed_flag)
	{
		rec._prev_status = rec._status;
		rec._status = status;
	}
	post_osc(osc);
	// A sample that was loading turned out missing: the editor asks about
	// the first one only, until it has asked. Armed after the post, so the
	// editor finds the record that armed it.
	if (changed_flag && status == SplStatus_FAILED && rec._prev_status == SplStatus_LOADING)
	{
		int32_t none = -1;
		_pending_osc.compare_exchange_strong(none, osc, std::memory_order_acq_rel);
	}
}

void SplGuiOutbox::do_set_osc_sample(int osc, long /*key*/, char const* path)
{
	if (! is_taking() || osc < 0 || osc >= NBR_OSC)
	{
		return;
	}
	OscSplInfo& rec = _report_arr[osc];
	if (path == nullptr)
	{
		rec._key = 0;
		rec._status = SplStatus_MISSING;
		rec._path[0] = '\0';
	}
	// The store takes no longer path; a cut one would name another file.
	else if (::strnlen(path, OscSplInfo::PATH_LEN) < size_t(OscSplInfo::PATH_LEN))
	{
		basic::strncpy_0(rec._path, path, OscSplInfo::PATH_LEN);
	}
	post_osc(osc);
}

void SplGuiOutbox::post_osc(int osc)
{
	_post_arr[osc].write(_report_arr[osc]);
	_notif_flag.set();
}
