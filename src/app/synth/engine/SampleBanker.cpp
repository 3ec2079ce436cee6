/*
 * Keeps the store's loaded samples in step with their users: a sorted list of the bank's distinct
 * samples and one record per oscillator. A bank report builds a new list, compares it with the
 * current one, requests what came in, releases what went out and swaps the lists, in that order.
 * Setting or releasing an oscillator checks the bank list and the other oscillator before a sample
 * is let go. Requests are copied between entries where one already serves the sample. set_dsp must
 * come first, as the work ends in calls on that object.
 */
#include "synth/engine/SampleBanker.h"

#include "synth/presets/PresetChunk.h"
#include "synth/engine/SplDsp.h"

#include "mppi/host/BankManager.h"

#include <algorithm>

SampleBanker::SampleBanker()
{
	_cur_list.reserve(LIST_RESERVE);
	_new_list.reserve(LIST_RESERVE);
	_removed_list.reserve(LIST_RESERVE);
	_added_list.reserve(LIST_RESERVE);
}

// The flag counts as much as the id: a released record keeps its old id.
bool SampleBanker::is_osc_active_with(int osc, long id) const
{
	return _osc_arr[osc]._active_flag && _osc_arr[osc]._info._id == id;
}

void SampleBanker::request_into(SplInfo& info, long id, int chn, char const* name)
{
	_dsp_ptr->sb_load_sample(id, chn, name);
	info._req.set_info(id, name, chn);
	info._req_flag = true;
}

dsp::SplLoadObjInfo const& SampleBanker::set_sample(int osc, long key, char const* path)
{
	// With an unchanged key the record stays active, so the search below can find its request and
	// use it again.
	if (_osc_arr[osc]._active_flag && _osc_arr[osc]._info._id != key)
	{
		release_osc(osc);
	}
	_dsp_ptr->sb_set_osc(osc, key);

	SplInfo info;
	info._id = key;
	info._chn = osc;
	dsp::SplLoadObjInfo const* req_ptr = nullptr;
	// A serving entry whose sample holds no slot (it was refused) asks again.
	if (   (   is_spl_in_preset_list(_cur_list, key, &req_ptr)
	        || is_spl_in_osc_list(key, &req_ptr))
	    && _dsp_ptr->sb_has_slot(key))
	{
		info._req = *req_ptr;
		info._req_flag = true;
	}
	else
	{
		request_into(info, key, osc, path);
	}

	_dsp_ptr->sb_report_osc_sample(osc, key, path);

	OscRecord& rec = _osc_arr[osc];
	rec._info = info;
	rec._active_flag = true;
	return rec._info._req;
}

void SampleBanker::release_osc(int osc)
{
	OscRecord& rec = _osc_arr[osc];
	if (rec._active_flag)
	{
		rec._active_flag = false;
		_dsp_ptr->sb_release_osc(osc);
		const long key = rec._info._id;
		// The other oscillator is 1 - osc, which holds only while there are exactly two.
		if (   ! is_spl_in_preset_list(_cur_list, key, nullptr)
		    && ! is_osc_active_with(1 - osc, key))
		{
			_dsp_ptr->sb_release_sample(key);
		}
	}
	_dsp_ptr->sb_report_osc_sample(osc, 0, nullptr);
}

void SampleBanker::reports_new_bank(mppi::BankManager const& bank)
{
	enumerate_unique_id(bank);
	diff_id_list();
	add_samples();
	remove_samples();
	// Swapped last, since the steps before compare against the old list; both vectors keep their
	// reserved storage.
	_cur_list.swap(_new_list);
}

void SampleBanker::enumerate_unique_id(mppi::BankManager const& bank)
{
	_new_list.clear();
	for (int prog = 0; prog < bank.get_nbr_prog(); ++prog)
	{
		mppi::ProgramSlot const& slot = bank[prog];
		if (_chunk_parser.parse_chunk(slot.use_extra_byte_buf(), slot.get_extra_byte_size()) != 0)
		{
			continue;
		}
		unsigned char const* set_ptr = _chunk_parser.use_sample_set();
		if (set_ptr == nullptr)
		{
			continue;
		}
		for (int entry = 0; entry < NBR_SPL_PER_PROG; ++entry)
		{
			unsigned char const* e_ptr = set_ptr + entry * PresetChunk::SAMPLE_ENTRY_LEN;
			long id = 0;
			if (! PresetChunk::read_sample_entry(e_ptr, id))
			{
				continue;
			}
			// Only the pointer to the name is kept, so the bytes must stay in place until
			// add_samples has made its requests.
			add_unique(_new_list, id, entry, reinterpret_cast<char const*>(e_ptr + 4));
		}
	}
	// diff_id_list and add_samples both walk the lists in one pass and need ascending ids.
	std::sort(_new_list.begin(), _new_list.end());
}

// A merge of two sorted lists: with 3, 5 as current and 5, 8 as new, 3 is removed, 8 is added and
// 5 hands its request over to the new entry.
void SampleBanker::diff_id_list()
{
	_removed_list.clear();
	_added_list.clear();
	auto cur_it = _cur_list.begin();
	auto new_it = _new_list.begin();
	while (cur_it != _cur_list.end() || new_it != _new_list.end())
	{
		if (new_it == _new_list.end() || (cur_it != _cur_list.end() && cur_it->_id < new_it->_id))
		{
			_removed_list.push_back(*cur_it);
			++cur_it;
		}
		else if (cur_it == _cur_list.end() || new_it->_id < cur_it->_id)
		{
			_added_list.push_back(*new_it);
			++new_it;
		}
		else
		{
			new_it->_req = cur_it->_req;
			new_it->_req_flag = cur_it->_req_flag;
			++cur_it;
			++new_it;
		}
	}
}

void SampleBanker::add_samples()
{
	auto new_it = _new_list.begin();
	for (SplInfo const& added : _added_list)
	{
		// The added entries are copies, so the request has to go into the matching entry of the
		// new list. Both ascend, so the search never steps back.
		while (new_it != _new_list.end() && new_it->_id != added._id)
		{
			++new_it;
		}
		if (new_it == _new_list.end())
		{
			break;
		}
		if (is_osc_active_with(0, added._id))
		{
			new_it->_req = _osc_arr[0]._info._req;
			new_it->_req_flag = true;
		}
		else if (is_osc_active_with(1, added._id))
		{
			new_it->_req = _osc_arr[1]._info._req;
			new_it->_req_flag = true;
		}
		else
		{
			request_into(*new_it, added._id, added._chn, added._name_ptr);
		}
	}
}

void SampleBanker::remove_samples()
{
	for (SplInfo const& removed : _removed_list)
	{
		// A sample still played outlives its bank; release_osc lets it go later.
		if (! is_osc_active_with(0, removed._id) && ! is_osc_active_with(1, removed._id))
		{
			_dsp_ptr->sb_release_sample(removed._id);
		}
	}
}

void SampleBanker::add_unique(SplList& list, long id, int chn, char const* name)
{
	// The first program entry that names a sample decides its channel and name.
	if (is_spl_in_preset_list(list, id, nullptr))
	{
		return;
	}
	SplInfo info;
	info._id = id;
	info._chn = chn;
	info._name_ptr = name;
	list.push_back(info);
}

bool SampleBanker::is_spl_in_preset_list(SplList const& list, long id, dsp::SplLoadObjInfo const** request)
{
	for (SplInfo const& info : list)
	{
		if (info._id == id)
		{
			if (request != nullptr)
			{
				*request = &info._req;
			}
			return true;
		}
	}
	return false;
}

bool SampleBanker::is_spl_in_osc_list(long id, dsp::SplLoadObjInfo const** request) const
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		if (is_osc_active_with(osc, id))
		{
			if (request != nullptr)
			{
				*request = &_osc_arr[osc]._info._req;
			}
			return true;
		}
	}
	return false;
}

char const* SampleBanker::get_sample_name(int osc) const
{
	return _dsp_ptr->sb_get_osc_sample_name(osc);
}
